#pragma once
// What lesson selection, Go and the grading dispatcher call for each lesson:
// the clearing routine with its arrays for the lesson left, the generator
// with its arrays and the View entries for the lesson entered, and the
// checker with its arrays. Each lesson family fills the rows of its lessons;
// a row left empty does nothing.
#include <QString>
#include <array>
#include <functional>

#include "common/state.h"

namespace tq {

class frmTonquill;

using LessonRoutine = std::function<void(frmTonquill&)>;

struct LessonRow {
    LessonRoutine generate;  // lays out an exercise
    LessonRoutine check;     // grades the answer
    LessonRoutine layout;    // the lesson group's template layout, if it has one
};

// The letters of the View entries that entering a lesson marks, in the order
// they are marked (the palettes the lesson shows); empty for 0 and 96-98.
QString MarkedPaletteLetters(int lesson);

class LessonDispatch {
public:
    LessonDispatch();
    // The row of lesson 1..98; any other number gives an empty row.
    const LessonRow& operator[](int lesson) const;
    // Replaces a row (lesson families at start-up; tests with their own lesson).
    void Set(int lesson, LessonRow row);

private:
    std::array<LessonRow, kLessonCount + 1> rows_;
    LessonRow empty_;
};

// The program's dispatch table.
LessonDispatch& Lessons();

// Fills the table with the lessons the program has.
void RegisterLessons();

}  // namespace tq
