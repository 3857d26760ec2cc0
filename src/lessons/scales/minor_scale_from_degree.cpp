/*
 * Lays out exercises on minor scales that are named by one degree, and works out which note to
 * name. The exercise counter settles the form (harmonic or melodic) and the instruction, and a
 * loop then draws a key and a degree per item. The two degree functions treat the minor key as its
 * relative major read from another starting degree, and their results fill the caption and the
 * sign beside it. Element 0 of an array serves as the template from which the items are placed, so
 * items count from 1.
 */
#include "lessons/scales/minor_scale_from_degree.h"

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/scales_to_write.h"
#include "lessons/scales/worded_scale_rows.h"
#include "lessons/scales/write_scale_generators.h"
#include "lessons/show_control.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/pitch.h"

namespace tq {

namespace {

constexpr int kMinorScaleItems = 3;
const double kMinorScaleRowStep = LabelledScaleRowsOf(29).rowStep;
// Applied to the sign, the "as the" label and the degree, but not to the staff or the caption,
// which keep the template's Left.
constexpr double kMelodicShift = -120;  // "melodic" is shorter than "harmonic"
constexpr int kLeadingNote = 7;
// Degrees 6 and 7 are the ones that differ between the rising and falling melodic scale, so a
// melodic item stops at 5, where the note named is the same both ways.
constexpr int kHighestMelodicDegree = 5;
// The relative major's degree of a minor key's degree d is d + 5 (mod 7).
constexpr int kMinorToMajorDegree = 5;

// The instruction by exercise counter 2..9: each clef and signature once
// harmonic (even), once melodic (odd).
const char* const kMinorScaleInstructions[] = {
    "Write the following Scales in the treble clef, ascending and descending, using the correct key signature. "
    "Mark the semitones with a slur.",
    "Write the following Scales in the bass clef, ascending and descending, using the correct key signature. "
    "Mark the semitones with a slur.",
    "Write the following Scales in the treble clef, ascending and descending, using accidentals instead of a key "
    "signature. Mark the semitones with a slur.",
    "Write the following Scales in the bass clef, ascending and descending, using accidentals instead of a key "
    "signature. Mark the semitones with a slur.",
};

// Loads element i and places it from element 0: item 1 stands at the template's own height, item 3
// two row steps below it. Visibility and stacking are left to the caller.
template <class T>
T& LoadMinorScaleRow(ControlArray<T>& arr, int i, double shift = 0) {
    T& c = arr.Load(i);
    c.Left = arr(0).Left + shift;
    c.Top = arr(0).Top + kMinorScaleRowStep * (i - 1);
    return c;
}

}  // namespace

// Degree 1 of key 0 is asked as degree 6 of C major, which is A. The sum can pass 7: degree 3
// becomes 8, which stands for degree 1 of the major key, C.
int MinorDegreeNoteLetter(int key, int degree) { return DegreeNoteLetter(key, degree + kMinorToMajorDegree); }

// Takes the sign from the relative major and then raises it a semitone for a harmonic seventh. The
// test is for exactly 7, so the degree must come in as 1..7, not as an octave above.
int MinorDegreeNoteSign(int key, int degree, bool harmonic) {
    const int sign = DegreeNoteSign(key, degree + kMinorToMajorDegree);
    if (!harmonic || degree != kLeadingNote) return sign;
    // The raised leading note.
    if (sign == accFlat) return accNone;
    // Key 0 turns G into G sharp here, while key -3 takes the branch above and turns B flat into a
    // plain B. In key 5, F sharp falls through to the double sharp.
    if (sign == accNone) return accSharp;
    return accDoubleSharp;
}

void SetupWriteMinorScaleFromDegree(frmTonquill& frm, ControlArray<Accidental>& objKeySign,
                                    ControlArray<tq::Note>& objNote, ControlArray<tq::Clef>& objClef,
                                    ControlArray<Staff>& objStaff, ControlArray<MusicKey>& objKey,
                                    ControlArray<Label>& objMusic, ControlArray<Phrase>* objSlur,
                                    ControlArray<Label>* objAs, ControlArray<Accidental>* objAccidental) {
    objNote(0).AccidentalOffset = 0;
    objKey(0).ScaleMode = 1;
    const int counter = frm.nExerciseCounter;
    const bool harmonic = counter % 2 == 0;
    const double shift = harmonic ? 0 : kMelodicShift;
    BeginExercise(frm);
    frm.SetFramePointer(frmTonquill::kPointerCross);
    ClearExercise({{kKeySignColumn, &objKeySign}, {kNoteColumn, &objNote}, {kClefColumn, &objClef}, {kRomanColumn},
                   {kPhraseColumn, objSlur}},
                  {&objStaff, &objKey, &objMusic, objAs, objAccidental});
    // Two counters share one text: 2 and 3 give row 0, 8 and 9 give row 3. A counter of 10 gives
    // row 4, which is outside the table and leaves the instruction empty.
    const int row = Int((counter - 2) / 2.0);
    WriteInstruction(frm, row >= 0 && row < 4 ? QString::fromLatin1(kMinorScaleInstructions[row]) : QString());

    DistinctKeys keys(15, 7);
    for (int i = 1; i <= kMinorScaleItems; ++i) {
        // The degree is drawn between the key's first try and its redraws.
        const int firstTry = Int(Rnd() * 15 - 7);
        // This call to Rnd has to stay between the first try and Draw; moving it changes which
        // keys and degrees a given random sequence produces.
        int degree = Int(Rnd() * 7) + 1;
        const int key = keys.Draw(firstTry);
        // Clamping rather than drawing again uses up no further random number, so both forms draw
        // alike. It also makes degree 5 three times as likely as any other in a melodic item,
        // since 5, 6 and 7 all end there.
        if (!harmonic && degree > kHighestMelodicDegree) degree = kHighestMelodicDegree;

        ShowInFront(LoadMinorScaleRow(objStaff, i));
        MusicKey& name = LoadMinorScaleRow(objKey, i, shift);
        name.Visible = true;
        name.ScaleMode = 1;
        name.KeyScale = key;
        name.RomanNumber = degree;
        // Uses the clamped degree, as do the caption and the sign below, so the three agree on the
        // note.
        name.ChordRaisedNotes = harmonic ? RaisedSeventh(degree) : RaisedSixthAndSeventh(degree);

        Label& caption = LoadMinorScaleRow(objMusic, i);
        caption.Caption = QStringLiteral("The ") + (harmonic ? "harmonic " : "melodic ") +
                          QStringLiteral("minor scale having ") + LetterName(MinorDegreeNoteLetter(key, degree));
        ShowInFront(caption);
        // The sign and the "as the" label are optional: without their arrays a null pointer is
        // handed on in their place.
        Accidental* sign = objAccidental ? &LoadMinorScaleRow(*objAccidental, i, shift) : nullptr;
        if (sign) sign->AccidentalSign = MinorDegreeNoteSign(key, degree, harmonic);
        // Comes after the caption's text, the sign and the degree are set, because these three are
        // what it lines up in one sentence.
        FollowCaptionWithDegree(caption, sign, objAs ? &LoadMinorScaleRow(*objAs, i, shift) : nullptr, name);
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
