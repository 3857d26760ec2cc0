#include <gtest/gtest.h>

#include "canvas/drag_drop.h"
#include "canvas/label_tiles.h"
#include "common/colors.h"
#include "common/state.h"
#include "shell/frm_tonquill.h"
#include "support/fakes.h"
#include "support/lesson_fixture.h"

namespace label_tiles_test {

using namespace tq;

namespace {

struct LabelTilesTest : testing::Test {
    frmTonquill frm;

    Line& AddLine(int i, double x1, double x2, double y) {
        Line& l = frm.LineBase.Load(i);
        l.X1 = x1;
        l.X2 = x2;
        l.Y1 = y;
        l.Y2 = y;
        return l;
    }
    Label& AddTile(ControlArray<Label>& tiles, int i, double left, double top, double height = 285) {
        Label& t = tiles.Load(i);
        t.AutoSize = false;
        t.Left = left;
        t.Top = top;
        t.Height = height;
        t.Width = 600;
        return t;
    }
};

}  // namespace

TEST_F(LabelTilesTest, DroppedTilesSnapOntoTheFirstLineUnderThePointer) {
    g.nLesson = 1;
    AddLine(1, 1725, 2940, 3165);
    AddLine(2, 3000, 4000, 3170);
    struct Case {
        double left, top, x;  // tile and release point inside it
        bool snaps;
        double newLeft, newTop;
    };
    const Case cases[] = {
        {1800, 500, 10, true, 1725, 2865},    // far above: the line takes it
        {3010, 500, 10, true, 3000, 2865},    // Y1 3170 also gives 2865 (the 15-twip floor)
        {1625, 500, 100, false, 1625, 500},   // exactly over X1: not this line
        {2840, 500, 100, false, 2840, 500},   // exactly over X2: neither
        {1800, 2964, 10, true, 1725, 2865},   // the tile overlaps the line by 84 twips
        {1800, 2965, 10, false, 1800, 2965},  // by 85: not this line
        {1800, 3300, 10, false, 1800, 3300},  // below the line
    };
    for (const Case& c : cases) {
        Label& t = AddTile(frm.lblLetter, 1, c.left, c.top);
        g.fMouseIsDown = true;
        lblLetter_MouseUp(frm, 1, c.x, 5);
        EXPECT_FALSE(g.fMouseIsDown);
        EXPECT_DOUBLE_EQ(t.Left, c.newLeft) << c.left << "," << c.top;
        EXPECT_DOUBLE_EQ(t.Top, c.newTop) << c.left << "," << c.top;
        frm.lblLetter.Unload(1);
        tqtest::FlushDeletes();
    }
}

TEST_F(LabelTilesTest, EachLessonDropsWithItsOwnOffsetAndLines) {
    AddLine(1, 1000, 3000, 3000);
    Line& third = frm.lnThird.Load(1);
    third.X1 = 1000;
    third.X2 = 3000;
    third.Y1 = 4000;
    struct Case {
        int lesson;
        ControlArray<Label> frmTonquill::*tiles;
        void (*up)(LessonFrame&, int, double, double);
        double left, top;  // expected
    };
    const Case cases[] = {
        {5, &frmTonquill::lblLetter, lblLetter_MouseUp, 1200, 2700},  // tone tiles 200 in
        {57, &frmTonquill::lblAs, lblAs_MouseUp, 1300, 2700},         // triad kinds 300 in
        {67, &frmTonquill::lblAs, lblAs_MouseUp, 1000, 2700},
        {57, &frmTonquill::lblMusic, lblMusic_MouseUp, 1000, 3690},   // positions on the third lines
        {96, &frmTonquill::lblMusic, lblMusic_MouseUp, 1000, 2700},   // terms
        {69, &frmTonquill::lblPunc, lblPunc_MouseUp, 1000, 3690},     // pairs where the palette puts them
        {12, &frmTonquill::lblMusic, lblMusic_MouseUp, 1500, 500},    // a lesson with no drop
    };
    for (const Case& c : cases) {
        g.nLesson = c.lesson;
        Label& t = AddTile(frm.*c.tiles, 1, 1500, 500);
        c.up(frm, 1, 100, 5);
        EXPECT_DOUBLE_EQ(t.Left, c.left) << c.lesson;
        EXPECT_DOUBLE_EQ(t.Top, c.top) << c.lesson;
        (frm.*c.tiles).Unload(1);
        tqtest::FlushDeletes();
    }
}

TEST_F(LabelTilesTest, DraggingMovesTheTileByThePointer) {
    g.nLesson = 96;
    Label& t = AddTile(frm.lblMusic, 3, 11300, 1600);
    lblMusic_MouseDown(frm, 3, 40.4, 100.5);
    EXPECT_TRUE(g.fMouseIsDown);
    EXPECT_DOUBLE_EQ(frm.nGrabX, 40);
    EXPECT_DOUBLE_EQ(frm.nGrabY, 100);  // halves to even
    lblMusic_MouseMove(frm, 3, 140, 90);
    EXPECT_DOUBLE_EQ(t.Left, 11400);
    EXPECT_DOUBLE_EQ(t.Top, 1590);
    lblMusic_MouseUp(frm, 3, 140, 90);
    lblMusic_MouseMove(frm, 3, 500, 500);  // after the drop nothing follows the pointer
    EXPECT_DOUBLE_EQ(t.Left, 11400);
}

TEST_F(LabelTilesTest, TheEraserRemovesTilesAndStopsWhenNoneIsLeft) {
    g.nLesson = 1;
    AddLine(1, 0, 1000, 1000);
    AddLine(2, 1000, 2000, 1000);
    for (int i : {1, 2}) {
        AddTile(frm.lblLetter, i, 100.0 * i, 100);
        g.SymbolInUse(i, 2) = true;
    }
    frm.SetMousePointer(frmTonquill::kPointerEraser);
    lblLetter_MouseDown(frm, 1, 5, 5);
    EXPECT_FALSE(frm.lblLetter.IsLoaded(1));
    EXPECT_FALSE(g.SymbolInUse(1, 2));
    EXPECT_TRUE(frm.EraserMode());  // one tile left
    EXPECT_FALSE(g.fMouseIsDown);   // erasing starts no drag
    lblLetter_MouseDown(frm, 2, 5, 5);
    EXPECT_FALSE(frm.EraserMode());
    tqtest::FlushDeletes();
}

TEST_F(LabelTilesTest, IntervalTilesLoseTheirQualityBeforeTheyAreErased) {
    g.nLesson = 43;
    AddLine(1, 0, 1000, 1000);
    Label& t = AddTile(frm.lblLetter, 1, 100, 100);
    t.Caption = "M3";
    g.SymbolInUse(1, 1) = true;
    frm.SetMousePointer(frmTonquill::kPointerEraser);
    lblLetter_MouseDown(frm, 1, 5, 5);
    ASSERT_TRUE(frm.lblLetter.IsLoaded(1));
    EXPECT_EQ(t.Caption.v(), "3");
    lblLetter_MouseDown(frm, 1, 5, 5);
    EXPECT_FALSE(frm.lblLetter.IsLoaded(1));
    EXPECT_FALSE(frm.EraserMode());
    tqtest::FlushDeletes();
}

// Choice clicks, sent as real clicks to the labels' widgets.
struct TileClickTest : tqtest::LessonTest {
    Label& Show(ControlArray<Label>& tiles, int i) {
        Label& t = tiles.Load(i);
        t.AutoSize = false;
        t.Left = 100;
        t.Top = 500.0 * i;
        t.Width = 600;
        t.Height = 285;
        t.Visible = true;
        return t;
    }
};

TEST_F(TileClickTest, ChoiceClicksMarkTheRowToFillNext) {
    Open(74, Mode::Practice);
    frm.lblPunc.UnloadAll();  // the exercise's own row labels make way for the test's
    for (int i = 1; i <= 3; ++i) Show(frm.lblPunc, i);
    frm.lblPunc(1).ForeColor = ActiveColor;
    Click(frm.lblPunc(3), 10, 10);  // "Position:" keeps the choice
    EXPECT_EQ(frm.lblPunc(1).ForeColor, ActiveColor);
    Click(frm.lblPunc(2), 10, 10);  // "key:"
    EXPECT_EQ(frm.lblPunc(1).ForeColor, vbBlack);
    EXPECT_EQ(frm.lblPunc(2).ForeColor, ActiveColor);

    Open(76, Mode::Practice);
    frm.lblAs.UnloadAll();  // the exercise's own labels make way for the test's
    for (int i = 1; i <= 5; ++i) Show(frm.lblAs, i);
    frm.lblAs(5).ForeColor = ActiveColor;
    Click(frm.lblAs(5), 10, 10);  // a single key row: nothing to choose
    EXPECT_EQ(frm.lblAs(5).ForeColor, ActiveColor);
    Show(frm.lblAs, 6);
    Click(frm.lblAs(6), 10, 10);
    EXPECT_EQ(frm.lblAs(5).ForeColor, vbBlack);
    EXPECT_EQ(frm.lblAs(6).ForeColor, ActiveColor);

    Open(65, Mode::Practice);  // the exercise's column labels 4-6, column A blue
    ASSERT_EQ(frm.lblMusic(4).ForeColor, ActiveColor);
    Click(frm.lblMusic(3), 10, 10);  // not a column label
    EXPECT_EQ(frm.lblMusic(4).ForeColor, ActiveColor);
    Click(frm.lblMusic(6), 10, 10);
    EXPECT_EQ(frm.lblMusic(4).ForeColor, vbBlack);
    EXPECT_EQ(frm.lblMusic(6).ForeColor, ActiveColor);
}

TEST_F(LabelTilesTest, RelationTilesSnapInsideTheBandAboveALine) {
    g.nLesson = 35;
    AddLine(1, 1000, 4000, 3000);
    frm.lblResult(0).Height = 285;
    Label& t = AddTile(frm.lblResult, 1, 1500, 2600);
    lblResult_MouseUp(frm, 1, 10, 10);  // pointer 390 above the line
    EXPECT_DOUBLE_EQ(t.Top, 3000 - 285 - 15);
    EXPECT_DOUBLE_EQ(t.Left, 1000);
    t.Top = 2400;
    lblResult_MouseUp(frm, 1, 10, 100);  // pointer exactly 500 above: stays
    EXPECT_DOUBLE_EQ(t.Top, 2400);
}

TEST(DragDrop, TheEraseModeEndsOnATemplateOrWhenTheColumnIsEmpty) {
    frmTonquill frm;
    for (int i : {1, 2}) {
        frm.lblAs.Load(i);
        g.SymbolInUse(i, 3) = true;
    }
    frm.lblAs.Load(3);  // loaded but not in use: erased all the same
    frm.SetMousePointer(frmTonquill::kPointerEraser);
    SymbolMouseDown(frm, 3, 0, 0, frm.lblAs, 3);
    EXPECT_FALSE(frm.lblAs.IsLoaded(3));
    EXPECT_TRUE(frm.EraserMode());
    SymbolMouseDown(frm, 1, 0, 0, frm.lblAs, 3);
    EXPECT_TRUE(frm.EraserMode());
    SymbolMouseDown(frm, 0, 0, 0, frm.lblAs, 3);  // the template: removes nothing, ends the mode
    EXPECT_TRUE(frm.lblAs.IsLoaded(2));
    EXPECT_FALSE(frm.EraserMode());

    frm.SetMousePointer(frmTonquill::kPointerEraser);
    EraseSymbol(frm, 2, frm.lblAs, 3);
    EXPECT_FALSE(frm.lblAs.IsLoaded(2));
    EXPECT_FALSE(frm.EraserMode());
    EXPECT_EQ(frm.FramePointer(), frmTonquill::kPointerDefault);
    tqtest::FlushDeletes();
}

TEST(DragDrop, FrameControlDrawsTheRectangleAroundTheControl) {
    frmTonquill frm;
    Label& t = frm.lblAs.Load(1);
    t.Left = 1000;
    t.Top = 2000;
    t.Width = 600;
    t.Height = 300;
    FrameControl(frm, t);
    const Shape& r = frm.shpRect(0);
    EXPECT_DOUBLE_EQ(r.Left, 970);
    EXPECT_DOUBLE_EQ(r.Top, 1970);
    EXPECT_DOUBLE_EQ(r.Width, 660);
    EXPECT_DOUBLE_EQ(r.Height, 360);
    EXPECT_TRUE(r.Visible);
}

TEST_F(LabelTilesTest, PositionWithNoBlueLabelColoursNothingNotEvenTheTemplate) {
    for (int lesson : {74, 78}) {
        SCOPED_TRACE(lesson);
        g.nLesson = lesson;
        for (int i = 1; i <= 3; ++i) AddTile(frm.lblPunc, i, 100, 500.0 * i).ForeColor = vbBlack;
        lblPunc_Click(frm, 3);
        for (int i = 0; i <= 3; ++i) EXPECT_EQ(frm.lblPunc(i).ForeColor, vbBlack) << i;
        // Tiles loaded later start black, as copies of the template.
        EXPECT_EQ(frm.lblPunc.Load(4).ForeColor, vbBlack);
        for (int i = 1; i <= 4; ++i) frm.lblPunc.Unload(i);
        tqtest::FlushDeletes();
    }
}

}  // namespace label_tiles_test
