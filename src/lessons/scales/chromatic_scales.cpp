#include "lessons/scales/chromatic_scales.h"

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/follow_on.h"
#include "lessons/scales/worded_scale_rows.h"
#include "lessons/scales/write_scale_generators.h"
#include "lessons/show_control.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/pitch.h"

namespace tq {

namespace {

constexpr int kChromaticItems = 3;
const double kChromaticRowStep = LabelledScaleRowsOf(36).rowStep;

// The instruction by exercise counter 2..9: each clef once harmonic (even)
// and once melodic (odd). No closing full stop.
const char* const kChromaticInstructions[] = {
    "Write the following Scales ascending and descending in the treble clef",
    "Write the following Scales ascending and descending in the bass clef",
    "Write the following Scales ascending and descending in the alto clef",
    "Write the following Scales ascending and descending in the tenor clef",
};

template <class T>
T& LoadChromaticRow(ControlArray<T>& arr, int i) {
    T& c = arr.Load(i);
    c.Top = arr(0).Top + kChromaticRowStep * (i - 1);
    return c;
}

}  // namespace

int TonicSign(int key) {
    if (key >= 6) return accSharp;
    if (key <= -2) return accFlat;
    return accNone;
}

void SetupWriteChromaticScales(frmTonquill& frm, ControlArray<Accidental>& objKeySign,
                               ControlArray<tq::Note>& objNote, ControlArray<tq::Clef>& objClef,
                               ControlArray<Staff>& objStaff, ControlArray<MusicKey>& objKey,
                               ControlArray<Label>* objMusic, ControlArray<Label>* objAs,
                               ControlArray<Accidental>* objAccidental, ControlArray<BarLine>* objBar) {
    const int counter = frm.nExerciseCounter;
    const bool harmonic = counter % 2 == 0;
    BeginExercise(frm);
    const int row = Int((counter - 2) / 2.0);
    WriteInstruction(frm, row >= 0 && row < 4 ? QString::fromLatin1(kChromaticInstructions[row]) : QString());
    frm.SetFramePointer(frmTonquill::kPointerCross);
    ClearExercise({{kKeySignColumn, &objKeySign}, {kNoteColumn, &objNote}, {kClefColumn, &objClef}, {kRomanColumn},
                   {kMetreColumn}},
                  {&objStaff, &objKey, objMusic, objAs, objAccidental, objBar});

    DistinctKeys keys(15, 7);
    for (int i = 1; i <= kChromaticItems; ++i) {
        const int key = keys.Draw();

        Staff& staff = LoadChromaticRow(objStaff, i);
        ShowInFront(staff);
        if (objBar) ShowInFront(LoadChromaticRow(*objBar, i));
        MusicKey& name = LoadChromaticRow(objKey, i);
        name.KeyScale = key;
        name.Visible = false;  // the key the scale starts from is not shown
        if (!objMusic) continue;
        Label& caption = LoadChromaticRow(*objMusic, i);
        caption.Caption = QString::fromLatin1(harmonic ? "The harmonic chromatic scale of "
                                                       : "The melodic chromatic scale of ") +
                          LetterName(Mod(4 * key + 28, 7) + 1);
        ShowInFront(caption);
        const bool remark = Int(2 * Rnd()) == 1;
        // Where no key signature is asked, the notes need not leave room for
        // one: the widest scales want all the staff they can get.
        staff.NotesFromClef = !(harmonic && remark);
        // The tonic's sign and the remark follow the caption's letter.
        KeyNameSentence sentence(caption);
        if (objAccidental) {
            Accidental& sign = LoadChromaticRow(*objAccidental, i);
            sign.AccidentalSign = TonicSign(key);
            sentence.Then(sign);
            ShowInFront(sign);
        }
        if (objAs) {
            Label& as = LoadChromaticRow(*objAs, i);
            as.AutoSize = true;  // the whole remark, on one line
            as.Caption = QStringLiteral("using a key signature.");
            sentence.Then(as);
            ShowInFront(as, harmonic && remark);
        }
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
