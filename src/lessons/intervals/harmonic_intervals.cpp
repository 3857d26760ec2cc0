// Lessons 37 and 43: thirteen harmonic intervals to name.
#include <array>
#include <vector>

#include "canvas/chord_placement.h"
#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_exercise.h"
#include "lessons/intervals/name_intervals.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"

namespace tq {
namespace {

constexpr int kHarmonicItems = 13;
constexpr double kHarmonicItemStep = 1000;  // twips from one item to the next

// How an alteration draw r changes the accidental the key gives the upper
// note (columns: sharp, none, flat), for the perfect numbers (unison, fourth,
// fifth, octave) and the imperfect ones (second, third, sixth, seventh).
// Codes: 0 none, 1 sharp, 2 flat, 3 double flat, 4 double sharp.
struct Alteration {
    std::array<int, 3> perfect;
    std::array<int, 3> imperfect;
};

// What a lesson draws: keys -keyWidth..keyWidth, and one of its alteration
// rows.
struct HarmonicLesson {
    int lesson;
    int keyWidth;
    std::vector<Alteration> alterations;
};

const std::array<HarmonicLesson, 2> kHarmonicLessons = {{
    // Major and perfect, or a minor second, third, sixth or seventh.
    {37, 4, {{{1, 0, 2}, {1, 0, 2}}, {{1, 0, 2}, {0, 2, 2}}}},
    // Also diminished (r = 1 on a natural upper note, r = 2) and augmented
    // (r = 3) intervals.
    {43, 7, {{{1, 0, 2}, {1, 0, 2}}, {{1, 0, 2}, {0, 3, 3}}, {{0, 2, 3}, {2, 3, 2}}, {{4, 1, 0}, {4, 1, 0}}}},
}};

const HarmonicLesson& HarmonicLessonOf(int lesson) { return lesson == kHarmonicLessons[1].lesson ? kHarmonicLessons[1] : kHarmonicLessons[0]; }

bool Imperfect(int distance) { return distance == 1 || distance == 2 || distance == 5 || distance == 6; }

// The column of the accidental the key gives a letter: sharp, none, flat.
int KeyAccidentalColumn(int accidental) { return accidental == 1 ? 0 : accidental == 2 ? 2 : 1; }

}  // namespace

void SetupNameIntervals(frmTonquill& frm, ControlArray<Note>& objLower, ControlArray<Note>& objUpper,
                        ControlArray<Clef>& objClef, ControlArray<BarLine>& objBar, ControlArray<Line>& objLine,
                        ControlArray<Label>& objTile, ControlArray<Staff>& objStaff) {
    const HarmonicLesson& lesson = HarmonicLessonOf(g.nLesson);
    BeginExercise(frm);
    objUpper(0).AccidentalOffset = 0;
    const ExerciseClef clef = HarmonicClef(frm.nExerciseCounter - 1);
    objClef(0).Clef = clef.clef;
    objClef(0).Top = clef.top;
    ClearExercise({{kIntervalTileColumn, &objTile}, {kNoteColumn}},
                  {&objLower, &objUpper, &objBar, &objLine, &objClef, &objStaff});

    Staff& staff = objStaff.Load(1);
    ShowInFront(staff);
    ShowInFront(objClef.Load(1));

    for (int m = 1; m <= kHarmonicItems; ++m) {
        const double shift = (m - 1) * kHarmonicItemStep;
        const int key = Int(Rnd() * (2 * lesson.keyWidth + 1)) - lesson.keyWidth;
        const int letter = TonicLetterOfMajor(key);

        BarLine& bar = objBar.Load(m);
        bar.Left = objBar(0).Left + shift - kItemBarLineLead;
        ShowBarOnStaff(bar, staff);

        Note& lower = objLower.Load(m);
        lower.AccidentalName = key <= -2 ? 2 : key >= 6 ? 1 : 0;
        lower.Left = objLower(0).Left + shift;
        lower.Top = objLower(0).Top + 225 - 75 * (clef.stepOffset + letter);
        SnapOntoStaff(frm, m, objLower, staff);
        ShowInFront(lower);

        // First the major or perfect interval of the key's scale, then the
        // drawn alteration.
        const int distance = Int(Rnd() * 8);
        const int upperLetter = ((letter + distance - 1) % 7) + 1;
        const int fromKey = EffectiveAccidental(objLower(0), upperLetter, key);
        const Alteration& row = lesson.alterations[static_cast<size_t>(Int(Rnd() * static_cast<double>(lesson.alterations.size())))];
        const int altered = (Imperfect(distance) ? row.imperfect : row.perfect)[static_cast<size_t>(KeyAccidentalColumn(fromKey))];

        Note& upper = objUpper.Load(m);
        // A unison's upper note never carries an accidental.
        upper.AccidentalName = distance > 0 ? altered : 0;
        upper.Left = objUpper(0).Left + shift;
        upper.Top = objUpper(0).Top + 225 - 75 * (clef.stepOffset + letter + distance);
        SnapOntoStaff(frm, m, objUpper, staff);
        ShowInFront(upper);
        // Unisons and seconds stand side by side, their accidentals apart.
        OffsetIntervalNotes(m, objUpper, m, objLower, distance, true);

        Line& line = objLine.Load(m);
        line.SetEnds(objLine(0).X1 + shift, objLine(0).Y1, objLine(0).X2 + shift, objLine(0).Y2);
        ShowInFront(line);
    }
    std::vector<const Note*> notes;
    for (int m = 1; m <= kHarmonicItems; ++m) notes.insert(notes.end(), {&objLower(m), &objUpper(m)});
    CentreBarLinesBetweenIntervals(objBar, notes);
    FinishExerciseLayout(frm);
}

}  // namespace tq
