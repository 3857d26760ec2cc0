/*
 * Holds one row of routines and rules per lesson and hands out the row of the current one.
 * Families fill rows through Register and add to them through Extend; a call that breaks the order
 * is noted in refused_ instead of stopping the program. Problems reports those notes together with
 * rows whose parts do not fit each other. Lookups outside the lesson range share one empty row, so
 * callers test a routine before calling it.
 */
#include "shell/lesson_dispatch.h"

#include <algorithm>
#include <vector>

#include "shell/lesson_catalogue.h"

namespace tq {
namespace {

bool IsLesson(int lesson) { return lesson >= 1 && lesson <= kLessonCount; }

}  // namespace

const LessonRow& LessonDispatch::operator[](int lesson) const {
    return IsLesson(lesson) ? rows_[static_cast<size_t>(lesson)] : empty_;
}

// The first registration wins: a second one for the same lesson leaves the row as it was and adds
// a note to refused_. The other lessons in the list are still registered.
void LessonDispatch::Register(std::initializer_list<int> lessons, const LessonRow& row) {
    for (int lesson : lessons) {
        if (!IsLesson(lesson)) {
            refused_ << QStringLiteral("lesson %1: no such lesson").arg(lesson);
        } else if (registered_[static_cast<size_t>(lesson)]) {
            refused_ << QStringLiteral("lesson %1: registered twice").arg(lesson);
        } else {
            rows_[static_cast<size_t>(lesson)] = row;
            registered_[static_cast<size_t>(lesson)] = true;
        }
    }
}

// Edits the stored row in place, so what Register put there stays unless fill overwrites it.
void LessonDispatch::Extend(std::initializer_list<int> lessons, const std::function<void(LessonRow&)>& fill) {
    for (int lesson : lessons) {
        if (IsLesson(lesson) && registered_[static_cast<size_t>(lesson)])
            fill(rows_[static_cast<size_t>(lesson)]);
        else
            refused_ << QStringLiteral("lesson %1: extended before it was registered").arg(lesson);
    }
}

// Does not touch registered_, so a row placed only this way is still refused by Extend and can be
// overwritten by Register. A number outside the range is ignored without a note.
void LessonDispatch::Replace(int lesson, LessonRow row) {
    if (IsLesson(lesson)) rows_[static_cast<size_t>(lesson)] = std::move(row);
}

void LessonDispatch::RunStartupSteps() const {
    std::vector<StartupStep> done;
    for (int lesson = 1; lesson <= kLessonCount; ++lesson) {
        const StartupStep step = (*this)[lesson].startup;
        // Lessons may share a step; it runs once, at the lowest lesson that names it. If lessons 3
        // and 4 hold the same step, it runs at 3 and is skipped at 4.
        if (!step || std::ranges::find(done, step) != done.end()) continue;
        step();
        done.push_back(step);
    }
}

QStringList LessonDispatch::Problems() const {
    QStringList problems = refused_;
    for (int lesson = 1; lesson <= kLessonCount; ++lesson) {
        const LessonRow& row = (*this)[lesson];
        const QString name = QStringLiteral("lesson %1: ").arg(lesson);
        if (row.generate && !row.check) problems << name + "a generator without a checker";
        if (row.check && !row.generate) problems << name + "a checker without a generator";
        if (row.keepOpen && !row.check) problems << name + "a grading hold without a checker";
        if (row.startup && !row.generate) problems << name + "a start-up step without a generator";
        if (!row.layout.blocks.empty() && !row.generate) problems << name + "a template layout without a generator";
        if (!row.generate) continue;
        // The counters start at 2 (the first exercise); a finished lesson
        // restarts at or before its finish, which lies at most two past its
        // last exercise.
        const LessonRules& r = row.rules;
        const int exercises = LessonInfoOf(lesson).exercises;
        // With 10 exercises the finish counter may be at most 12, and the restart counter may lie
        // from 2 up to the finish.
        if (r.restartCounter < 2 || r.finalCounter < r.restartCounter || r.finalCounter > exercises + 2)
            problems << name + QStringLiteral("finish counter %1 and restart counter %2 do not fit its %3 exercises")
                                   .arg(r.finalCounter)
                                   .arg(r.restartCounter)
                                   .arg(exercises);
    }
    return problems;
}

LessonDispatch& Lessons() {
    // Built on the first call, so registration does not depend on the order in which static
    // objects are initialised.
    static LessonDispatch table;
    return table;
}

const LessonRow& CurrentLesson() { return Lessons()[g.nLesson]; }

}  // namespace tq
