#include "lessons/intervals/interval_exercise.h"

#include <span>

#include "canvas/staff_geometry.h"
#include "common/state.h"

namespace tq {
namespace {

struct ClefOfExercise {
    int exercise;
    ExerciseClef clef;
};

ExerciseClef Lookup(std::span<const ClefOfExercise> rows, const ExerciseClef& other, int exercise) {
    for (const ClefOfExercise& c : rows)
        if (c.exercise == exercise) return c.clef;
    return other;
}

}  // namespace

ExerciseClef HarmonicClef(int exercise) {
    // The C clef's Top decides alto (495) or tenor (345) on this staff.
    static constexpr ClefOfExercise kRows[] = {
        {2, {1, 360, -2, 0}},
        {3, {2, 495, -1, 0}},
        {4, {2, 345, 1, 0}},
    };
    return Lookup(kRows, {0, 645, 0, 0}, exercise);
}

ExerciseClef MelodicClef(int exercise) {
    static constexpr ClefOfExercise kRows[] = {{2, {1, 345, -2, 780}}};
    return Lookup(kRows, {0, 645, 0, 630}, exercise);
}

void ShowInFront(Control& element) {
    element.Visible = true;
    element.ZOrder(0);
}

void SnapOntoStaff(frmTonquill& frm, int Index, ControlArray<Note>& objNote, const Staff& objStaff) {
    g.fMouseIsDown = true;
    NoteMouseMove(frm, Index, 0, 0, objNote, objStaff);
    g.fMouseIsDown = false;
}

void ShowBarOnStaff(BarLine& objBar, const Staff& objStaff) {
    objBar.Add(objStaff.Top / 15 + objStaff.LineTop);
    ShowInFront(objBar);
}

}  // namespace tq
