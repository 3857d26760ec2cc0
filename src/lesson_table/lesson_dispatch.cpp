/*
 * Keeps one row of behaviour per lesson and checks that the rows fit together. Rows are first
 * registered and then extended part by part; a call that breaks that order or names a wrong lesson
 * is noted in a list instead of stopping the program, and Problems() begins its report with that
 * list. Lookups with a number outside the lessons give one shared empty row, so callers can read
 * through the result without a range test. Lessons() owns the process-wide table and, on its first
 * call, hands the canvas, palette and layout code functions that read their part of a row from it.
 */
#include "lesson_table/lesson_dispatch.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_catalogue.h"

namespace tq {
namespace {

bool IsLesson(int lesson) { return lesson >= 1 && lesson <= kLessonCount; }

bool ClearsNothing(const ClearingRule& rule) { return rule.columns.empty() && rule.whole.empty(); }

// The arrays whose elements the canvas lets the student flag, each with its
// column: leaving the lesson must clear them by it.
struct FlaggedArray {
    ArrayId array;
    const char* name;
    int column;
    // Key names and numerals stand beside the ones a generator gives: a
    // lesson may clear their column's flags and unload the array whole.
    bool mayGoWhole = false;
};
// Turns the canvas rules into pairs of array and column that ClearedBy() can test one at a time. A
// tile rule whose eraseColumn is 0 adds nothing. Lesson 69, for instance, adds lblAs with
// kCadenceKindColumn, lblPunc with kCadencePairColumn and ChordSymbol with kKeyNameColumn. A new
// kind of flaggable array needs an entry here, or Problems() cannot notice that it is left
// uncleared.
std::vector<FlaggedArray> FlaggedByCanvas(const CanvasRules& c) {
    std::vector<FlaggedArray> flagged;
    const std::tuple<ArrayId, const char*, const TileRule*> tiles[] = {{ArrayId::lblLetter, "lblLetter", &c.letterTiles},
                                                                       {ArrayId::lblAs, "lblAs", &c.asTiles},
                                                                       {ArrayId::lblMusic, "lblMusic", &c.musicTiles},
                                                                       {ArrayId::lblPunc, "lblPunc", &c.puncTiles}};
    for (const auto& [array, name, rule] : tiles)
        if (rule->eraseColumn > 0) flagged.push_back({array, name, rule->eraseColumn});
    if (c.relationTiles) flagged.push_back({ArrayId::lblResult, "lblResult", kResultColumn});
    if (c.clefs != ClefDrag::None) flagged.push_back({ArrayId::ClefSymbol, "ClefSymbol", kClefColumn});
    if (c.barsErased) flagged.push_back({ArrayId::Bar, "Bar", kBarColumn});
    if (c.keyNameTiles.press != KeyTilePress::None)
        flagged.push_back({ArrayId::ChordSymbol, "ChordSymbol", c.keyNameTiles.column, true});
    if (c.numeralTiles.press != KeyTilePress::None)
        flagged.push_back({ArrayId::ChordRoman, "ChordRoman", c.numeralTiles.column, true});
    return flagged;
}

// The column has to match in either case. An entry normally has to name the array too; an entry
// with ArrayId::None counts only for an array that may go whole and is listed in rule.whole. Being
// listed there without such a column entry is not enough.
bool ClearedBy(const ClearingRule& rule, const FlaggedArray& f) {
    const bool whole = f.mayGoWhole && std::ranges::find(rule.whole, f.array) != rule.whole.end();
    return std::ranges::any_of(rule.columns, [&](const ClearedColumn& c) {
        return c.column == f.column && (c.array == f.array || (whole && c.array == ArrayId::None));
    });
}

}  // namespace

const LessonRow& LessonDispatch::operator[](int lesson) const {
    return IsLesson(lesson) ? rows_[static_cast<size_t>(lesson)] : empty_;
}

// Copies the row into each listed lesson. A refused number does not stop the ones after it.
void LessonDispatch::Register(std::initializer_list<int> lessons, const LessonRow& row) {
    for (int lesson : lessons) {
        // The range test comes first because the number indexes both arrays below.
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

// Runs fill at once on the stored row, so it sees what earlier calls left there and can overwrite
// it. The lesson must already be registered, since Register() assigns the whole row.
void LessonDispatch::Extend(std::initializer_list<int> lessons, const std::function<void(LessonRow&)>& fill) {
    for (int lesson : lessons) {
        if (IsLesson(lesson) && registered_[static_cast<size_t>(lesson)])
            fill(rows_[static_cast<size_t>(lesson)]);
        else
            refused_ << QStringLiteral("lesson %1: extended before it was registered").arg(lesson);
    }
}

// Does not mark the lesson as registered: a later Register() still overwrites the row, and
// Extend() still refuses a lesson that was only replaced. A number outside the range is ignored
// and not listed.
void LessonDispatch::Replace(int lesson, LessonRow row) {
    if (IsLesson(lesson)) rows_[static_cast<size_t>(lesson)] = std::move(row);
}

void LessonDispatch::RunStartupSteps() const {
    std::vector<StartupStep> done;
    for (int lesson = 1; lesson <= kLessonCount; ++lesson) {
        const StartupStep step = (*this)[lesson].startup;
        // Steps are plain function pointers, so they can be compared; two lessons share a step
        // when both rows hold the same function.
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
        // These pairings are tested for all rows, but a lesson that was never given one has only
        // defaults and raises none of them.
        if (row.generate && !row.check) problems << name + "a generator without a checker";
        if (row.check && !row.generate) problems << name + "a checker without a generator";
        if (row.keepOpen && !row.check) problems << name + "a grading hold without a checker";
        if (row.startup && !row.generate) problems << name + "a start-up step without a generator";
        if (!row.layout.blocks.empty() && !row.generate) problems << name + "a template layout without a generator";
        if (row.canvas != CanvasRules{} && !row.generate) problems << name + "canvas rules without a generator";
        if (!ClearsNothing(row.clearing) && !row.generate) problems << name + "a clearing rule without a generator";
        if (row.palettes != PaletteRules{} && !row.generate) problems << name + "palette rules without a generator";
        // What follows concerns only lessons that can be played.
        if (!row.generate) continue;
        if (ClearsNothing(row.clearing)) problems << name + "a generator without a clearing rule";
        for (const FlaggedArray& f : FlaggedByCanvas(row.canvas))
            if (!ClearedBy(row.clearing, f))
                problems << name + QStringLiteral("%1 flagged in column %2 is not cleared by it").arg(f.name).arg(f.column);
        // The counters start at 2 (the first exercise); a finished lesson
        // restarts at or before its finish, which lies at most two past its
        // last exercise.
        const LessonRules& r = row.rules;
        const int exercises = LessonInfoOf(lesson).exercises;
        // A finish counter of 6 with a restart at 2 needs at least 4 exercises in the catalogue,
        // as 4 + 2 = 6; with 3 it is reported.
        if (r.restartCounter < 2 || r.finalCounter < r.restartCounter || r.finalCounter > exercises + 2)
            problems << name + QStringLiteral("finish counter %1 and restart counter %2 do not fit its %3 exercises")
                                   .arg(r.finalCounter)
                                   .arg(r.restartCounter)
                                   .arg(exercises);
    }
    return problems;
}

LessonDispatch& Lessons() {
    static LessonDispatch table;
    // The canvas, the palettes and the layout read their parts of the rows
    // through sources of their own, so that they need not know the table.
    static const bool sourcesInstalled = [] {
        // The functions call Lessons() only when they are asked for a row. Calling one while this
        // initialiser is still running would enter it again, which C++ does not allow.
        SetCanvasRulesSource([](int lesson) -> const CanvasRules& { return Lessons()[lesson].canvas; });
        SetPaletteRulesSource([](int lesson) -> const PaletteRules& { return Lessons()[lesson].palettes; });
        SetTemplateLayoutSource([](int lesson) -> const TemplateLayout& { return Lessons()[lesson].layout; });
        return true;
    }();
    (void)sourcesInstalled;
    return table;
}

// Looks the row up anew at each call, so a reference kept from before g.nLesson changes still
// shows the earlier lesson's row.
const LessonRow& CurrentLesson() { return Lessons()[g.nLesson]; }

}  // namespace tq
