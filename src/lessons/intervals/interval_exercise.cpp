#include "layout/standard_staff.h"
#include "lessons/intervals/interval_exercise.h"

#include <span>

#include "canvas/staff_geometry.h"
#include "common/state.h"

namespace tq {
namespace {

struct ExerciseClefRow {
    int exercise;
    ExerciseClef clef;
};

ExerciseClef Lookup(std::span<const ExerciseClefRow> rows, const ExerciseClef& other, int exercise) {
    for (const ExerciseClefRow& c : rows)
        if (c.exercise == exercise) return c.clef;
    return other;
}

}  // namespace

// The clefs of the harmonic and written intervals, on a staff whose top
// line stands 450 twips below its Top. The C clef's Top decides alto (495)
// or tenor (345).
constexpr ExerciseClef kTreble{0, kTrebleClefTop, 0, 0};
constexpr ExerciseClef kBass{1, kBassClefTop, -2, 0};
constexpr ExerciseClef kAlto{2, 495, -1, 0};
constexpr ExerciseClef kTenor{2, 345, 1, 0};

ExerciseClef HarmonicClef(int exercise) {
    static constexpr ExerciseClefRow kRows[] = {{2, kBass}, {3, kAlto}, {4, kTenor}};
    return Lookup(kRows, kTreble, exercise);
}

ExerciseClef WrittenIntervalClef(int exercise) {
    static constexpr ExerciseClefRow kRows[] = {{2, kBass}};
    return Lookup(kRows, kTreble, exercise);
}

ExerciseClef WrittenIntervalRowClef(int row) {
    static constexpr ExerciseClefRow kRows[] = {{2, kTenor}, {3, kAlto}, {4, kBass}};
    return Lookup(kRows, kTreble, row);
}

ExerciseClef MelodicClef(int exercise) {
    static constexpr ExerciseClefRow kRows[] = {{2, {1, 345, -2, 780}}};
    return Lookup(kRows, {0, kTrebleClefTop, 0, 630}, exercise);
}

ExerciseClef KeyIntervalClef(int exercise) {
    static constexpr ExerciseClefRow kRows[] = {{2, kBass}, {3, kTenor}, {4, kAlto}};
    return Lookup(kRows, kTreble, exercise);
}

ExerciseClef DrawnGivenClef(int draw) {
    static constexpr ExerciseClefRow kRows[] = {{0, kBass}, {1, kTreble}, {2, kTenor}, {3, kAlto}};
    return Lookup(kRows, kTreble, draw);
}

void SnapOntoStaff(frmTonquill& frm, int Index, ControlArray<Note>& objNote, const Staff& objStaff) {
    g.fMouseIsDown = true;
    NoteMouseMove(frm, Index, 0, 0, objNote, objStaff);
    g.fMouseIsDown = false;
}

void ShowBarOnStaff(BarLine& objBar, const Staff& objStaff) {
    AddSegmentAt(objBar, objStaff);
    ShowInFront(objBar);
}

}  // namespace tq
