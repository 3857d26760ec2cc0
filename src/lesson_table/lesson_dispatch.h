#pragma once
// The lesson table: one row per lesson with everything that is the lesson's
// own. Lesson selection and Go call its generator, the grading dispatcher its
// checker; lesson selection writes its template layout; the exercise frame
// reads its rules, the canvas handlers its canvas rules, the palettes their
// palette rules, and leaving the lesson its clearing rule. The lesson families fill
// the rows from their own folders (src/lessons/README.md); a lesson without
// a row does nothing when it is selected or graded.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>

#include "canvas/canvas_rules.h"
#include "common/state.h"
#include "layout/template_writes.h"
#include "lesson_table/clearing_rule.h"
#include "lesson_table/grading_reason.h"
#include "palettes/palette_rules.h"

namespace tq {

class frmTonquill;

using LessonRoutine = std::function<void(frmTonquill&)>;

// Asked first when an exercise is graded, with the reason: true when the
// lesson cannot grade the answer yet and keeps the exercise open, having
// marked what is missing. The countdown then goes on and no attempt is
// counted.
using GradingHold = std::function<bool(frmTonquill&, GradingReason)>;

// Run once when the program starts, before the main window is loaded: fills
// a process-wide table the lesson's generator reads.
using StartupStep = void (*)();

// What the exercise frame needs of a lesson: the seconds a test-mode
// exercise allows, the exercise counter at which the lesson counts as
// finished (N) and the counter a finished lesson restarts at in test mode (R).
// With cutScore the first grading keeps only the whole part of the score,
// so the average moves by the whole percent shown, not by the fraction.
// A lesson that allows more time for its later exercises gives that
// allowance from an exercise counter on.
struct LessonRules {
    int allowance = 0;
    int finalCounter = 0;
    int restartCounter = 0;
    bool cutScore = false;
    int laterAllowance = 0;
    int laterAllowanceFrom = 0;  // 0: the allowance holds for every exercise

    int AllowanceAt(int counter) const {
        return laterAllowanceFrom > 0 && counter >= laterAllowanceFrom ? laterAllowance : allowance;
    }
};

struct LessonRow {
    LessonRoutine generate{};  // lays out an exercise
    LessonRoutine check{};     // grades the answer
    TemplateLayout layout{};   // the templates lesson selection writes, if the lesson has a layout
    LessonRules rules{};
    CanvasRules canvas{};
    GradingHold keepOpen{};         // declines a grading before it counts
    StartupStep startup = nullptr;  // once, when the program starts
    ClearingRule clearing{};        // what leaving the lesson takes away
    PaletteRules palettes{};        // the View entries, the palettes' buttons and clicks
};

class LessonDispatch {
public:
    // The row of lesson 1..98; any other number gives an empty row.
    const LessonRow& operator[](int lesson) const;

    // Gives each of the lessons the row (the lesson families, at start-up).
    // A lesson given a row twice keeps its first, and a number outside
    // 1..98 is refused; both are listed by Problems().
    void Register(std::initializer_list<int> lessons, const LessonRow& row);
    void Register(int lesson, const LessonRow& row) { Register({lesson}, row); }

    // Fills one part of the rows of registered lessons (a family's file for
    // one subsystem's part). A lesson not registered yet is left alone and
    // listed by Problems().
    void Extend(std::initializer_list<int> lessons, const std::function<void(LessonRow&)>& fill);

    // Replaces a lesson's row, registered or not (tests with a lesson of
    // their own).
    void Replace(int lesson, LessonRow row);

    // Runs the rows' start-up steps in lesson order, a step that several
    // lessons share once.
    void RunStartupSteps() const;

    // One line for each fault of the registrations: a lesson registered
    // twice or out of range, a generator without a checker or the other way
    // round, a grading hold, a start-up step, a template layout, canvas rules
    // or a clearing rule of a lesson without one, a generator without a
    // clearing rule, an array the canvas lets the student flag in a column
    // that leaving the lesson does not clear by it, a row extended before it
    // was registered, a lesson that can be played without finish and restart
    // counters within its exercises. Empty when every row is whole.
    QStringList Problems() const;

private:
    std::array<LessonRow, kLessonCount + 1> rows_;
    std::array<bool, kLessonCount + 1> registered_{};
    QStringList refused_;
    LessonRow empty_;
};

// The program's lesson table.
LessonDispatch& Lessons();

// The row of the lesson shown (g.nLesson).
const LessonRow& CurrentLesson();

}  // namespace tq
