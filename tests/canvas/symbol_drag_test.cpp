/*
 * Drives the mouse handlers of symbols already on a staff: clefs, key signature signs, the final
 * bar line and ordinary bar lines. Each test places its symbols by hand, sets the lesson number,
 * and calls the handlers directly with offsets inside the control. The handlers share the global
 * state, above all the lesson, the drag flag and the table of symbols in use, and the form's
 * pointer decides whether a press erases. Expected places are worked out from the one staff that
 * the fixture sets at 1000, 2000.
 */
#include <gtest/gtest.h>

#include "canvas/drag_drop.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "platform/screen.h"
#include "shell/frm_tonquill.h"
#include "support/fakes.h"
#include "symbols/accidental.h"
#include "support/note_ink.h"
#include "symbols/metre.h"

namespace symbol_drag_test {

using namespace tq;

namespace {

struct SymbolDragTest : testing::Test {
    frmTonquill frm;
    // Refers to a control that belongs to frm, so frm has to be declared first: members are built
    // in the order of declaration.
    Staff& staff;
    SymbolDragTest() : staff(frm.StaffLines.Load(1)) {
        staff.Left = 1000;
        staff.Top = 2000;
        staff.Height = 1860;
    }
    // The clef starts at its resting place, 60 right of the staff's Left and 200 below its Top.
    // The caller chooses whether it is registered as in use.
    tq::Clef& AddClef(int i, bool inUse) {
        tq::Clef& c = frm.ClefSymbol.Load(i);
        c.Tag = "1";
        c.Left = 1060;
        c.Top = 2200;
        c.Height = 1140;
        g.SymbolInUse(i, 3) = inUse;
        return c;
    }
};

}  // namespace

TEST_F(SymbolDragTest, AClefDraggedAboutSnapsAndStaysOnItsStaff) {
    g.nLesson = 17;
    // A screen this tall keeps the lift of clefs below the screen out of the result.
    SetScreenSizeTwips(QSizeF(30000, 30000));
    tq::Clef& clef = AddClef(1, true);
    ClefSymbol_MouseDown(frm, 1, 100, 200);
    EXPECT_TRUE(g.fMouseIsDown);
    ClefSymbol_MouseMove(frm, 1, 400, 290);  // 300 right, 90 down
    EXPECT_DOUBLE_EQ(clef.Left, 1360);
    EXPECT_DOUBLE_EQ(clef.Top, 2290);
    ClefSymbol_MouseUp(frm, 1, 400, 290);
    EXPECT_FALSE(g.fMouseIsDown);
    // 2595 / 75 is 34.6, cut to 34, so the clef lands at 2550 - 780 = 1770.
    EXPECT_DOUBLE_EQ(clef.Top, 75 * 34 - 780);  // 75 x Int((2290 + 290 + 15) / 75) - 780
    EXPECT_DOUBLE_EQ(clef.Left, 1060);         // back to the staff's Left + 60

    // Dropped far above the staff: back to its Top + 200.
    clef.Top = 200;
    ClefSymbol_MouseUp(frm, 1, 0, 0);
    EXPECT_DOUBLE_EQ(clef.Top, 2200);
}

TEST_F(SymbolDragTest, GivenClefsOfTheTranspositionLessonsStayPut) {
    g.nLesson = 92;
    SetScreenSizeTwips(QSizeF(30000, 30000));
    tq::Clef& given = AddClef(1, true);
    ClefSymbol_MouseDown(frm, 1, 10, 10);
    EXPECT_FALSE(g.fMouseIsDown);
    // The refused press left the flag off, so it is forced on to show that the move refuses a
    // given clef by itself.
    g.fMouseIsDown = true;
    ClefSymbol_MouseMove(frm, 1, 500, 500);
    EXPECT_DOUBLE_EQ(given.Top, 2200);
}

TEST_F(SymbolDragTest, AClefBelowTheScreenIsLiftedOnce) {
    g.nLesson = 5;  // no clef drops in this lesson; the screen check still runs
    SetScreenSizeTwips(QSizeF(15360, 3000));
    tq::Clef& clef = AddClef(1, false);
    ClefSymbol_MouseUp(frm, 1, 0, 0);
    // The clef reaches down to 2200 + 1140 = 3340, past the screen's 3000; one lift of 1000 brings
    // its lower edge to 2340.
    EXPECT_DOUBLE_EQ(clef.Top, 1200);
}

TEST_F(SymbolDragTest, KeySignaturePressTakesTheLastSignAndMovesTheTimeSignature) {
    g.nLesson = 10;
    for (int i = 1; i <= 3; ++i) {
        Accidental& s = frm.KeySign.Load(i);
        s.Tag = "1";
        s.RhythmicOffset = i - 1;
        s.AccidentalSign = 1;
        s.Left = 1000 + 510 + kKeySignatureStep * (i - 1);
        s.Top = 2000 + 75 * i;
        s.Visible = true;
        g.SymbolInUse(i, 1) = true;
    }
    Metre& meter = frm.tmMeter.Load(1);
    meter.Tag = "1";
    g.SymbolInUse(1, 5) = true;
    frm.SetMousePointer(frmTonquill::kPointerEraser);
    KeySignMouseDown(frm, 1, 0, 0, frm.StaffLines, frm.KeySign);  // pressed the first, erases the last
    EXPECT_TRUE(frm.KeySign.IsLoaded(1));
    EXPECT_FALSE(frm.KeySign.IsLoaded(3));
    // One clearance after the signs left.
    EXPECT_EQ(tqtest::WhiteColumnsBetween(frm.KeySign(2).InkRect(), meter.InkRect()), kWhiteBeforeFigures);
    // Erasing a sign leaves the eraser on, whereas erasing a bar line in lesson 80 switches it
    // off.
    EXPECT_TRUE(frm.EraserMode());

    frm.SetMousePointer(frmTonquill::kPointerDefault);
    Accidental& sign = frm.KeySign(2);
    sign.Top = 2300;
    KeySignDrop(frm, 2, 0, 40, frm.StaffLines, frm.KeySign, -400);
    // 2355 / 75 is 31.4, cut to 31, which gives 2325 - 275 = 2050.
    EXPECT_DOUBLE_EQ(sign.Top, 75 * 31 - 275);  // 75 x Int((2300 + 40 + 15) / 75) - 275
    EXPECT_DOUBLE_EQ(sign.Left, 1000 + 510 + kKeySignatureStep - 400);
    // The sign that was not dropped moves by the same -400, so a drop lays out the whole signature
    // again.
    EXPECT_DOUBLE_EQ(frm.KeySign(1).Left, 1000 + 510 - 400);
    sign.Top = 5000;  // below the staff
    KeySignDrop(frm, 2, 0, 0, frm.StaffLines, frm.KeySign, 0);
    EXPECT_DOUBLE_EQ(sign.Top, 2200);
    tqtest::FlushDeletes();
}

TEST_F(SymbolDragTest, TheFinalBarLineGradesLessonsOneToSeven) {
    int checked = 0;
    LessonRow row = Lessons()[3];
    // A counter replaces the lesson's own check, so the test sees that grading was called without
    // needing a real exercise.
    row.check = [&checked](frmTonquill&) { ++checked; };
    Lessons().Replace(3, row);
    g.nLesson = 3;
    // Set beforehand so that the press can be seen to clear it.
    g.fMouseIsDown = true;
    BarFine_MouseDown(frm);
    EXPECT_EQ(frm.BarFine->ForeColor, ActiveColor);
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(g.LessonAttempts[3], 1);
    EXPECT_FALSE(g.fMouseIsDown);
    BarFine_MouseUp(frm);
    EXPECT_EQ(frm.BarFine->ForeColor, vbBlack);
    g.nLesson = 8;
    BarFine_MouseDown(frm);
    EXPECT_EQ(checked, 1);
}

TEST_F(SymbolDragTest, BarLinesAreErasedOnlyInLessonEighty) {
    frm.Bar.Load(1);
    // Bar lines are registered in column 1, the same column the key signature test uses for its
    // signs.
    g.SymbolInUse(1, 1) = true;
    frm.SetMousePointer(frmTonquill::kPointerEraser);
    g.nLesson = 81;
    Bar_MouseDown(frm, 1, 0, 0);
    EXPECT_TRUE(frm.Bar.IsLoaded(1));
    g.nLesson = 80;
    Bar_MouseDown(frm, 1, 0, 0);
    EXPECT_FALSE(frm.Bar.IsLoaded(1));
    EXPECT_FALSE(frm.EraserMode());
    tqtest::FlushDeletes();
}

}  // namespace symbol_drag_test
