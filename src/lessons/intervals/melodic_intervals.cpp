// Lessons 39 and 48: melodic intervals to name.
#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/clear_start.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_exercise.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/interval_on_staff.h"
#include "lessons/intervals/name_intervals.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"
#include "theory/note_pairs.h"

namespace tq {
namespace {

constexpr int kMelodicNotes = 16;
constexpr int kPerRow = 8;       // lesson 39: items on a staff
constexpr double kItem = 1660;   // lesson 39: twips from one item to the next
constexpr double kMelodicStaffStep = 2025;    // twips from one staff to the next
constexpr double kMelodicNoteStep = 800;    // lesson 48: twips from one note to the next
constexpr double kLineShift = 250;  // lesson 48: an answer line after its note

int DrawKey() { return Int(Rnd() * 9) - 4; }

// The letter of step e, counted so that step 1 is C (step 0 and 7 are B).
int LetterOfStep(int e) { return Mod(Mod(e - 1, 7) + 7, 7) + 1; }

bool ImperfectDistance(int distance) { return distance == 1 || distance == 2 || distance == 5 || distance == 6; }

// What a note needs to sound as the key gives its letter: the key's sign
// written out, or a natural where the key leaves the letter alone.
int KeySignWrittenOut(int fromKey) { return fromKey == 0 ? accNatural : fromKey; }

// The accidental lesson 48 writes on note i, whose letter the key gives
// `fromKey` (0 none, 1 sharp, 2 flat); `alter` is the draw 0..2. A note that
// sounds as the key says gets the key's sign written out when an earlier
// note on its step carried an accidental, since that accidental would
// otherwise seem to last.
int LineAccidental(const ControlArray<Note>& notes, int i, int fromKey, int alter) {
    // 1 lowers the note, 2 raises it; a key sign in the way is cancelled or
    // kept (by fromKey 0, 1, 2).
    static constexpr int kLowered[] = {accFlat, accNatural, 0};
    static constexpr int kRaised[] = {accSharp, 0, accNatural};
    if (i >= 3 && notes(i - 1).AccidentalName == 0 && alter != 0) {
        const int written = (alter == 1 ? kLowered : kRaised)[fromKey];
        if (written != 0) return written;
    }
    for (int j = i - 1; j >= 1; --j)
        if (notes(j).Top == notes(i).Top) return notes(j).AccidentalName != 0 ? KeySignWrittenOut(fromKey) : 0;
    return 0;
}

// Lesson 39: sixteen intervals up from the tonics of their own keys.
void LayOutPairs(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                 ControlArray<BarLine>& objBar, ControlArray<Line>& objLine, ControlArray<Staff>& objStaff,
                 ControlArray<Accidental>& objKey, const ExerciseClef& clef) {
    for (int i = 1; i <= kMelodicNotes; ++i) {
        const int k = (i - 1) / kPerRow + 1;
        const double across = kItem * ((i - 1) % kPerRow);
        const double down = kMelodicStaffStep * (k - 1);
        const Staff& staff = objStaff(k);
        const int key = DrawKey();
        const int letter = TonicLetterOfMajor(key);

        Accidental& signature = objKey.Load(i);
        signature.Left = objKey(0).Left + across;
        signature.Top = objKey(0).Top + down;
        signature.KeyNewMajor = key;
        ShowInFront(signature);
        BarLine& bar = objBar.Load(i);
        bar.Left = objBar(0).Left + across;
        bar.Top = objBar(0).Top + down;
        ShowBarOnStaff(bar, staff);

        // The tonic sounds as its signature gives it.
        Note& lower = objNote.Load(i);
        lower.AccidentalName = 0;
        lower.Left = objNote(0).Left + across;
        lower.Top = objNote(0).Top + 225 - 75 * (clef.stepOffset + letter) + down;
        SnapOntoStaff(frm, i, objNote, staff);
        ShowInFront(lower);

        // A major or perfect interval of the key's scale; half the imperfect
        // ones on a letter the key leaves alone are flattened to minor.
        const int distance = Int(Rnd() * 8);
        const int fromKey = EffectiveAccidental(objNote(0), LetterOfStep(letter + distance), key);
        const bool minor = Int(Rnd() * 2) == 1 && ImperfectDistance(distance) && fromKey == 0;

        Note& upper = objNote2.Load(i);
        upper.AccidentalName = distance > 0 && minor ? accFlat : 0;
        upper.Left = objNote2(0).Left + across;
        upper.Top = objNote2(0).Top + 225 - 75 * (clef.stepOffset + letter + distance) + down;
        lower.AccidentalOffset = 2;
        upper.AccidentalOffset = 2;
        SnapOntoStaff(frm, i, objNote2, staff);
        if (upper.Top / 75 < 3) upper.StemDirection = 0;
        ShowInFront(upper);
        // The second note's sign must not run into the first note's stem or
        // leger lines: a close pair moves it right.
        KeepSignsClearOfTheNoteBefore({&lower, &upper});

        Line& line = objLine.Load(i);
        line.SetEnds(objLine(0).X1 + across, objLine(0).Y1 + down, objLine(0).X2 + across, objLine(0).Y2 + down);
        ShowInFront(line);
    }
}

// Lesson 48: a line of sixteen notes in one key, from its tonic over the
// thirteen steps from the B below the clef's C to the G an octave and a
// fifth above it.
// Whether the step from note i - 1 to note i is an interval the palette can
// name, read as the checker reads it.
bool StepNameable(frmTonquill& frm, ControlArray<Note>& objNote, int i, const tq::Clef& objClef, const Staff& staff,
                  int key) {
    const Note& a = objNote(i - 1);
    const Note& b = objNote(i);
    return IntervalQualityOnStaff(frm, ValueOfLowerNote(a, b, i - 1, i), objNote, ValueOfUpperNote(a, b, i - 1, i),
                                  objNote, objClef, staff, key) != kNoQuality;
}

void LayOutLine(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Line>& objLine, const Staff& staff,
                const tq::Clef& objClef, int key, const ExerciseClef& clef) {
    for (int i = 1; i <= kMelodicNotes; ++i) {
        Note& note = objNote.Load(i);
        note.Left = objNote(0).Left + kMelodicNoteStep * (i - 1);
        // A note whose step from the one before no palette can name (B flat
        // up to E sharp, a doubly augmented fourth) is drawn again.
        do {
            const int step = i == 1 ? TonicLetterOfMajor(key) : Int(Rnd() * 13);
            note.AccidentalName = 0;
            note.Top = objNote(0).Top + 225 - 75 * (clef.stepOffset + step);
            SnapOntoStaff(frm, i, objNote, staff);
            const int fromKey = EffectiveAccidental(objNote(0), LetterOfStep(step), key);
            note.AccidentalName = LineAccidental(objNote, i, fromKey, Int(Rnd() * 3));
        } while (i > 1 && !StepNameable(frm, objNote, i, objClef, staff, key));
        ShowInFront(note);

        if (i == kMelodicNotes) continue;
        Line& line = objLine.Load(i);
        const double shift = kMelodicNoteStep * (i - 1) + kLineShift;
        line.SetEnds(objLine(0).X1 + shift, objLine(0).Y1, objLine(0).X2 + shift, objLine(0).Y2);
        ShowInFront(line);
    }
}

}  // namespace

void SetupNameMelodicIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                               ControlArray<Clef>& objClef, ControlArray<BarLine>& objBar,
                               ControlArray<Line>& objLine, ControlArray<Label>& objTile,
                               ControlArray<Staff>& objStaff, ControlArray<Accidental>& objKey, BarLine* objFinal) {
    BeginExercise(frm);
    objNote(0).AccidentalOffset = 0;
    const ExerciseClef clef = MelodicClef(frm.nExerciseCounter - 1);
    objClef(0).Top = clef.top;
    objClef(0).Clef = clef.clef;
    objKey(0).Top = clef.keyTop;
    ClearExercise({{kIntervalTileColumn, &objTile}, {kNoteColumn}},
                  {&objNote, &objNote2, &objBar, &objLine, &objClef, &objStaff, &objKey});

    const int staves = objFinal ? 1 : 2;
    for (int k = 1; k <= staves; ++k) {
        Staff& staff = objStaff.Load(k);
        staff.Top = objStaff(0).Top + kMelodicStaffStep * (k - 1);
        ShowInFront(staff);
        Clef& c = objClef.Load(k);
        c.Top = objClef(0).Top + kMelodicStaffStep * (k - 1);
        ShowInFront(c);
    }

    if (!objFinal) {
        LayOutPairs(frm, objNote, objNote2, objBar, objLine, objStaff, objKey, clef);
    } else {
        const Staff& staff = objStaff(1);
        const int key = DrawKey();
        Accidental& signature = objKey.Load(1);
        signature.KeyNewMajor = key;
        ShowInFront(signature);
        BarLine& final = *objFinal;
        for (int n = final.SegmentCount(); n >= 1; --n) final.RemoveSegment(n);
        final.Top = staff.Top + 15 * staff.LineTop;
        final.Left = staff.Left + 15 * staff.LineWidth - 180;
        ShowBarOnStaff(final, staff);
        LayOutLine(frm, objNote, objLine, staff, objClef(1), key, clef);
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
