/*
 * Lays out a page of six numbered items for two kinds of scale-writing exercise. Both setup
 * functions clear the previous exercise, then load element i of each array from its template at
 * element 0, place it in a two-column grid and chain the pieces of the item's sentence one after
 * the other. The row spacing is looked up by g.nLesson, so that must be set before either is
 * called. The texts are more than display: the checker in write_scales.cpp searches the
 * instruction for the clef and the word "correct", and compares captions with NoteValueCaption.
 */
#include "lessons/scales/write_scale_generators.h"

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/follow_on.h"
#include "lessons/scales/worded_scale_rows.h"
#include "lessons/show_control.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/pitch.h"

namespace tq {

namespace {

// The items of a page have different keys, so this may not exceed the number of keys a
// DistinctKeys can give: 9 in the first setup, 15 in the second.
constexpr int kWrittenScaleItems = 6;
constexpr double kItemColumnStep = 7000;  // twips from an item to the one right of it

// The row order is the exercise order, as InstructionFor picks by position. The checker looks for
// "treble", "bass" and "correct" in this wording: "correct" stands only in the rows that want a
// key signature, so rewording a row can change how it is graded.
const char* const kOneDirectionInstructions[] = {
    "Write the following Scales in the treble clef, ascending only, using the correct key signature. Mark the "
    "semitones with a slur and label the Tonic and Dominant.",
    "Write the following Scales in the bass clef, ascending only, using the correct key signature. Mark the "
    "semitones with a slur and label the Tonic and Dominant.",
    "Write the following Scales in the treble clef, descending only, using the correct key signature. Mark the "
    "semitones with a slur and label the Tonic and Dominant.",
    "Write the following Scales in the bass clef, descending only, using the correct key signature. Mark the "
    "semitones with a slur and label the Tonic and Dominant.",
    "Write the following Scales in the treble clef, ascending only, using accidentals instead of a key signature. "
    "Mark the semitones with a slur and label the Tonic and Dominant.",
    "Write the following Scales in the bass clef, ascending only, using accidentals instead of a key signature. "
    "Mark the semitones with a slur and label the Tonic and Dominant.",
    "Write the following Scales in the treble clef, descending only, using accidentals instead of a key "
    "signature. Mark the semitones with a slur and label the Tonic and Dominant.",
    "Write the following Scales in the bass clef, descending only, using accidentals instead of a key signature. "
    "Mark the semitones with a slur and label the Tonic and Dominant.",
};

// Here the clef alternates and the signature gives way to accidentals after two rows. The words
// "treble", "bass" and "correct" matter to the checker as in the table above.
const char* const kFromDegreeInstructions[] = {
    "Write the following Scales in the treble clef, ascending only, using the correct key signature.",
    "Write the following Scales in the bass clef, ascending only, using the correct key signature.",
    "Write the following Scales in the treble clef, ascending only, using accidentals instead of a key signature.",
    "Write the following Scales in the bass clef, ascending only, using accidentals instead of a key signature.",
};

// The instruction of exercise `counter` (2 the first) from a table; only
// the lesson number when the table has none.
template <size_t N>
QString InstructionFor(int counter, const char* const (&table)[N]) {
    // Counter 2 gives row 0; with the eight-row table, counter 9 gives row 7, the last, and 10
    // falls outside it.
    const int row = counter - 2;
    return row >= 0 && row < static_cast<int>(N) ? QString::fromUtf8(table[row]) : QString();
}

// Element i of an array, loaded from its template and placed at item i's
// place in the grid of two columns, the rows of the written scales apart.
template <class T>
T& LoadItem(ControlArray<T>& arr, int i) {
    T& c = arr.Load(i);
    // Items count from 1 and fill a row before going down: item 4 gives Mod(3, 2) = 1, one column
    // step across, and Int(1.5) = 1, one row step down. The element is not shown here; that is
    // left to the caller.
    const double across = Mod(i - 1, 2) * kItemColumnStep;
    const double down = Int((i - 1) / 2.0) * LabelledScaleRowsOf(g.nLesson).rowStep;
    c.Left = arr(0).Left + across;
    c.Top = arr(0).Top + down;
    return c;
}

// Uses the same grid as LoadItem, so that a staff and the wording of its item keep the same
// distance on the whole page; a change to one formula has to be made in both.
Staff& LoadStaff(ControlArray<Staff>& objStaff, int i) {
    Staff& s = objStaff.Load(i);
    const double across = Mod(i - 1, 2) * kItemColumnStep;
    const double down = Int((i - 1) / 2.0) * LabelledScaleRowsOf(g.nLesson).rowStep;
    s.Left = objStaff(0).Left + across;
    s.Top = objStaff(0).Top + down;
    ShowInFront(s);
    return s;
}

}  // namespace

// A step of one key is a fifth, four letters up, hence 4 * key. The 27 makes degree 1 of C come
// out as letter 1 and keeps the sum from going below 0 down to key -7. F major, degree 4: -4 + 4 +
// 27 = 27, Mod 7 is 6, letter 7, B.
int DegreeNoteLetter(int key, int degree) { return Mod(4 * key + degree + 27, 7) + 1; }

int DegreeNoteSign(int key, int degree) {
    // The Mod term ranks the degrees by fifths: 4, 1, 5, 2, 6, 3, 7 become 0 to 6. Adding the key
    // shifts that rank along the line of fifths, where 8 to 14 are the naturals. Degree 4 of F
    // gives 0 - 1 + 8 = 7, a flat; degree 7 of G gives 6 + 1 + 8 = 15, a sharp.
    const int s = Mod(2 * degree - 1, 7) + key + 8;
    if (s > 14) return accSharp;
    if (s <= 7) return accFlat;
    return accNone;
}

void SetupWriteScalesOneDirection(frmTonquill& frm, ControlArray<Accidental>& objKeySign,
                                  ControlArray<tq::Note>& objNote, ControlArray<tq::Clef>& objClef,
                                  ControlArray<Staff>& objStaff, ControlArray<MusicKey>& objKey,
                                  ControlArray<Label>& objMusic, ControlArray<MusicKey>* objRoman,
                                  ControlArray<Phrase>* objSlur) {
    BeginExercise(frm);
    WriteInstruction(frm, InstructionFor(frm.nExerciseCounter, kOneDirectionInstructions));
    frm.SetFramePointer(frmTonquill::kPointerCross);
    // Has to precede the loading below, which reuses the same element numbers. The optional arrays
    // are passed on as they came, null included.
    ClearExercise({{kKeySignColumn, &objKeySign}, {kNoteColumn, &objNote}, {kClefColumn, &objClef},
                   {kRomanColumn, objRoman}, {kPhraseColumn, objSlur}},
                  {&objStaff, &objKey, &objMusic});

    DistinctKeys keys(9, 4);
    for (int i = 1; i <= kWrittenScaleItems; ++i) {
        const int key = keys.Draw();

        LoadStaff(objStaff, i);
        MusicKey& name = LoadItem(objKey, i);
        name.KeyScale = key;
        ShowInFront(name);
        Label& caption = LoadItem(objMusic, i);
        // Drawn separately for each item, so values may repeat on a page although the keys do not.
        caption.Caption = NoteValueCaption(Int(5 * Rnd()));
        KeyNameSentence(name).Then(caption);
        ShowInFront(caption);
    }
    FinishExerciseLayout(frm);
}

QString NoteValueCaption(int n) {
    static const char* const kValueCaptions[] = {"in whole notes.", "in half notes.", "in quarter notes.",
                                                 "in eighth notes.", "in sixteenth notes."};
    return n >= 0 && n < 5 ? QString::fromLatin1(kValueCaptions[n]) : QString();
}

void FollowCaptionWithDegree(const Label& caption, Accidental* sign, Label* as, MusicKey& name) {
    // Each piece is placed after the one before it, so the order of the calls is the order of the
    // words; an absent sign or label simply lets the next piece follow directly.
    KeyNameSentence sentence(caption);
    if (sign) {
        sentence.Then(*sign);
        ShowInFront(*sign);
    }
    if (as) {
        sentence.Then(*as);
        ShowInFront(*as);
    }
    sentence.Then(name);
    // Brings the name to the front without making it visible; SetupWriteMajorScaleFromDegree has
    // already set Visible.
    name.ZOrder(0);
}

void SetupWriteMajorScaleFromDegree(frmTonquill& frm, ControlArray<Accidental>& objKeySign,
                                    ControlArray<tq::Note>& objNote, ControlArray<tq::Clef>& objClef,
                                    ControlArray<Staff>& objStaff, ControlArray<MusicKey>& objKey,
                                    ControlArray<Label>& objMusic, ControlArray<Label>* objAs,
                                    ControlArray<Accidental>* objAccidental) {
    objNote(0).NoteStyle = 0;
    BeginExercise(frm);
    frm.SetFramePointer(frmTonquill::kPointerCross);
    ClearExercise({{kKeySignColumn, &objKeySign}, {kNoteColumn, &objNote}, {kClefColumn, &objClef}, {kRomanColumn},
                   {kMetreColumn}},
                  {&objStaff, &objKey, &objMusic, objAs, objAccidental});
    WriteInstruction(frm, InstructionFor(frm.nExerciseCounter, kFromDegreeInstructions));

    DistinctKeys keys(15, 7);
    for (int i = 1; i <= kWrittenScaleItems; ++i) {
        // Gives -7 to 7. It is the key to try first; Draw decides the key used, so the degree's
        // letter and sign below must be worked out from `key`, not from this.
        const int firstTry = Int(15 * Rnd() - 7);
        const int degree = Int(7 * Rnd()) + 1;
        const int key = keys.Draw(firstTry);

        LoadStaff(objStaff, i);
        MusicKey& name = LoadItem(objKey, i);
        name.KeyScale = key;
        name.RomanNumber = degree;
        name.Visible = true;
        Label& caption = LoadItem(objMusic, i);
        caption.Caption = QStringLiteral("The major scale having ") + LetterName(DegreeNoteLetter(key, degree));
        ShowInFront(caption);
        Accidental* sign = objAccidental ? &LoadItem(*objAccidental, i) : nullptr;
        // Set before the sentence is put together, as FollowCaptionWithDegree expects. A natural
        // note still gets its element, with accNone.
        if (sign) sign->AccidentalSign = DegreeNoteSign(key, degree);
        FollowCaptionWithDegree(caption, sign, objAs ? &LoadItem(*objAs, i) : nullptr, name);
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
