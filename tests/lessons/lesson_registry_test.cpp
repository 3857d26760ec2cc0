// The lesson table as the families fill it, and the faults a registration
// can make, which this test (not a student) must meet.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "palettes/palette_windows.h"

namespace lesson_registry_test {

using namespace tq;

// Problems are joined into the failure message, so one run names every faulty row the families
// register, not just the first.
TEST(LessonRegistry, EveryRowTheFamiliesRegisterIsWhole) {
    LessonDispatch lessons;
    RegisterLessons(lessons);
    const QStringList problems = lessons.Problems();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    // A lesson that nobody registers is no problem in the list (the cases below leave nearly all
    // lessons out and expect no word of them), so these three are asked for by number.
    for (int lesson : {96, 97, 98}) EXPECT_TRUE(lessons[lesson].generate) << lesson;
}

// Each case makes one small registration and states the exact list of problems it must give.
TEST(LessonRegistry, FaultsOfARegistrationAreListed) {
    // Does nothing when run; the cases turn on whether a row has a routine, not on what it does.
    const LessonRoutine some = [](frmTonquill&) {};
    // A generator must come with a clearing rule, so the cases that test some other fault add this
    // one to keep that complaint out of their lists.
    const ClearingRule clears{.columns = {{kNoteColumn, ArrayId::NoteSymbol}}};
    struct Case {
        const char* what;
        std::function<void(LessonDispatch&)> registration;
        // In the order they are reported; empty when the registration is whole.
        QStringList problems;
    };
    // Lesson 12 has 6 exercises, so its finish counter is at most 8.
    const Case cases[] = {
        {"a whole row", [&](LessonDispatch& d) {
             // The rules are the allowance, the finish counter and the restart counter, here 60, 8
             // and 2. A finish of 8 is the highest that lesson 12 accepts, so this row also tests
             // that limit.
             d.Register(12, {.generate = some, .check = some, .rules = {60, 8, 2}, .clearing = clears});
         }, {}},
        {"clearing forgotten", [&](LessonDispatch& d) {
             d.Register(12, {.generate = some, .check = some, .rules = {60, 8, 2}});
         }, {"lesson 12: a generator without a clearing rule"}},
        {"clearing alone", [&](LessonDispatch& d) { d.Register(12, {.clearing = clears}); },
         {"lesson 12: a clearing rule without a generator"}},
        {"palette rules alone", [&](LessonDispatch& d) {
             d.Register(12, {.palettes = {.crossPointer = {PaletteId::Notes}}});
         }, {"lesson 12: palette rules without a generator"}},
        {"canvas flags what leaving does not clear", [&](LessonDispatch& d) {
             // Naming the right column is not enough: column 3 is cleared here, but for lblAs,
             // while the flagged tiles are lblMusic. The clefs' column is paired with their own
             // array and adds no second problem.
             d.Register(12, {.generate = some, .check = some, .rules = {60, 8, 2},
                             .canvas = {.musicTiles = {.eraseColumn = 3}, .clefs = ClefDrag::All},
                             .clearing = {.columns = {{3, ArrayId::lblAs}, {kClefColumn, ArrayId::ClefSymbol}}}});
         }, {"lesson 12: lblMusic flagged in column 3 is not cleared by it"}},
        // Key names may go whole with their column's flags; numerals unloaded
        // whole keep their flags unless the column is named too.
        {"key tiles flagged and not cleared", [&](LessonDispatch& d) {
             d.Register(12, {.generate = some, .check = some, .rules = {60, 8, 2},
                             .canvas = {.keyNameTiles = {.press = KeyTilePress::Pick, .column = kKeyNameColumn},
                                        .numeralTiles = {.press = KeyTilePress::Erase, .column = kRomanColumn}},
                             .clearing = {.columns = {{kKeyNameColumn}},
                                          .whole = {ArrayId::ChordSymbol, ArrayId::ChordRoman}}});
         }, {"lesson 12: ChordRoman flagged in column 4 is not cleared by it"}},
        {"registered twice", [&](LessonDispatch& d) {
             // Only lesson 5 is reported: lesson 4 is new in the second call, and an empty row is
             // no fault in itself.
             d.Register(5, {});
             d.Register({4, 5}, {});
         }, {"lesson 5: registered twice"}},
        {"out of range", [&](LessonDispatch& d) { d.Register({0, 99}, {}); },
         {"lesson 0: no such lesson", "lesson 99: no such lesson"}},
        {"generator alone", [&](LessonDispatch& d) {
             d.Register(12, {.generate = some, .rules = {60, 8, 2}, .clearing = clears});
         }, {"lesson 12: a generator without a checker"}},
        {"checker alone", [&](LessonDispatch& d) { d.Register(12, {.check = some}); },
         {"lesson 12: a checker without a generator"}},
        {"grading hold alone", [&](LessonDispatch& d) {
             d.Register(12, {.keepOpen = [](frmTonquill&, GradingReason) { return true; }});
         }, {"lesson 12: a grading hold without a checker"}},
        {"start-up step alone", [&](LessonDispatch& d) { d.Register(12, {.startup = [] {}}); },
         {"lesson 12: a start-up step without a generator"}},
        {"a part filled before the row is registered", [&](LessonDispatch& d) {
             // Order counts: lesson 12 is reported although a whole row follows. Lesson 99 gets
             // the same message here, not the one for a lesson that does not exist.
             d.Extend({12, 99}, [](LessonRow& r) { r.rules = {60, 8, 2}; });
             d.Register(12, {.generate = some, .check = some, .rules = {60, 8, 2}, .clearing = clears});
         }, {"lesson 12: extended before it was registered", "lesson 99: extended before it was registered"}},
        {"template layout alone", [&](LessonDispatch& d) {
             // The empty row is registered first, so that the extension itself is in order and
             // only the missing generator is left to report.
             d.Register(12, {});
             d.Extend({12}, [](LessonRow& r) { r.layout.blocks = {{Tpl::StaffLines, {{Mb::Top, 465}}}}; });
         }, {"lesson 12: a template layout without a generator"}},
        {"canvas rules alone", [&](LessonDispatch& d) {
             d.Register(12, {});
             d.Extend({12}, [](LessonRow& r) { r.canvas.noteDrag = {.kind = NoteDragKind::ScaleStaff}; });
         }, {"lesson 12: canvas rules without a generator"}},
        {"rules forgotten", [&](LessonDispatch& d) {
             // Rules left out read as zeros, and a finish counter of 0 does not fit.
             d.Register(12, {.generate = some, .check = some, .clearing = clears});
         },
         {"lesson 12: finish counter 0 and restart counter 0 do not fit its 6 exercises"}},
        {"finish beyond the exercises", [&](LessonDispatch& d) {
             // One past the highest finish counter, 8.
             d.Register(12, {.generate = some, .check = some, .rules = {60, 9, 2}, .clearing = clears});
         }, {"lesson 12: finish counter 9 and restart counter 2 do not fit its 6 exercises"}},
        {"restart after the finish", [&](LessonDispatch& d) {
             // A finish of 4 is within the limit by itself; it fails because the restart counter,
             // 5, lies beyond it.
             d.Register(12, {.generate = some, .check = some, .rules = {60, 4, 5}, .clearing = clears});
         }, {"lesson 12: finish counter 4 and restart counter 5 do not fit its 6 exercises"}},
    };
    for (const Case& c : cases) {
        LessonDispatch d;
        c.registration(d);
        // Comparing the joined text makes an extra, missing or reordered problem fail, and prints
        // both lists in full.
        EXPECT_EQ(d.Problems().join('\n').toStdString(), c.problems.join('\n').toStdString()) << c.what;
    }
}

// Kept outside the test so that the steps, which capture nothing, can write to it; it outlives a
// run, so the test empties it first.
std::vector<int> stepsRun;

TEST(LessonRegistry, StartupStepsRunOnceEachInLessonOrder) {
    stepsRun.clear();
    const LessonRoutine some = [](frmTonquill&) {};
    const StartupStep first = [] { stepsRun.push_back(1); };
    const StartupStep second = [] { stepsRun.push_back(2); };
    LessonDispatch d;
    // Two lessons share this step, yet it must run once.
    d.Register({94, 95}, {.generate = some, .check = some, .startup = first});
    // Registered last but lowest in number, so its step must run first: the expected order is 2,
    // 1.
    d.Register(3, {.generate = some, .check = some, .startup = second});
    d.RunStartupSteps();
    EXPECT_EQ(stepsRun, (std::vector{2, 1}));
}

TEST(LessonRegistry, AnExtensionFillsOnlyThePartItNames) {
    const LessonRoutine some = [](frmTonquill&) {};
    LessonDispatch d;
    // One row given to two lessons; each must get its own copy, or the extension of 21 below would
    // show in 20 as well.
    d.Register({20, 21}, {.generate = some, .check = some, .rules = {30, 6, 2}, .canvas = {.barsErased = true},
                          .clearing = {.columns = {{kBarColumn, ArrayId::Bar}}}});
    d.Extend({21}, [](LessonRow& r) { r.layout.segments = {{Tpl::Bar, Tpl::StaffLines}}; });
    EXPECT_TRUE(d[20].layout.segments.empty());
    // Stops the test here if the extension was lost; the next checks show that the registered
    // parts of the row outlast it.
    ASSERT_EQ(d[21].layout.segments.size(), 1u);
    EXPECT_TRUE(d[21].canvas.barsErased);
    EXPECT_EQ(d[21].rules.allowance, 30);
    EXPECT_TRUE(d.Problems().isEmpty()) << d.Problems().join('\n').toStdString();
}

TEST(LessonRegistry, ALessonRegisteredTwiceKeepsItsFirstRow) {
    LessonDispatch d;
    d.Register(5, {.rules = {30, 11, 2}});
    // Ignored apart from the problem it leaves in the list: the allowance stays 30, not 60.
    d.Register(5, {.rules = {60, 4, 2}});
    EXPECT_EQ(d[5].rules.allowance, 30);
    d.Replace(5, {.rules = {60, 4, 2}});  // a test's own lesson takes its place
    EXPECT_EQ(d[5].rules.allowance, 60);
    // Numbers outside the table can be looked up and read as a row without routines.
    EXPECT_FALSE(d[0].generate);
    EXPECT_FALSE(d[99].check);
}

}  // namespace lesson_registry_test
