// The intervals, inversion and cadence palettes: the interval tiles'
// rewriting, and what a click adds in each lesson, where, and what it leaves
// pressed.
#include <gtest/gtest.h>

#include "common/state.h"
#include "palettes/intervals_palette.h"
#include "palettes/palette_fixture.h"
#include "support/fakes.h"

namespace interval_palettes_test {

using namespace tq;
using P = PaletteId;

namespace {

struct ModifyCase {
    int term, type;
    const char *before, *after;
};

TEST(ModifyInterval, RewritesTheQualityInEachTerminology) {
    const ModifyCase cases[] = {
        // Every quality on a bare number, in each terminology.
        {1, 1, "3", "+3"}, {1, 2, "3", "-3"}, {1, 3, "3", "\u00b03"}, {1, 4, "5", "x5"}, {1, 5, "4", "P4"},
        {2, 1, "3", "M3"}, {2, 2, "3", "m3"}, {2, 3, "3", "d3"}, {2, 4, "3", "A3"}, {2, 5, "8", "P8"},
        {3, 1, "3", "maj 3"}, {3, 2, "3", "min 3"}, {3, 3, "7", "dim 7"}, {3, 4, "3", "aug 3"}, {3, 5, "U", "per U"},
        // A quality replaces the one the tile has.
        {2, 2, "M3", "m3"}, {3, 2, "maj 3", "min 3"}, {3, 3, "aug 4", "dim 4"}, {1, 1, "\u00b06", "+6"},
        // Quality 0 keeps only the number.
        {3, 0, "maj 3", "3"}, {1, 0, "\u00b06", "6"}, {2, 0, "7", "7"},
        // Nothing else changes a tile.
        {2, 6, "M3", "M3"}, {2, -1, "3", "3"}, {0, 1, "3", "3"}, {0, 0, "M3", "M3"}, {4, 2, "3", "3"},
    };
    Label tile;
    for (const ModifyCase& c : cases) {
        g.nIntervalTerm = c.term;
        tile.Caption = QString::fromUtf8(c.before);
        ModifyInterval(c.type, tile);
        EXPECT_EQ(tile.Caption.v(), QString::fromUtf8(c.after)) << "terminology " << c.term << ", type " << c.type
                                                                << ", \"" << c.before << "\"";
    }
}

struct IntervalPalettes : tqtest::PaletteFixture {
    // Answer lines 1..n in place of any, each 500 twips below and 15 right
    // of the one before.
    void AddLines(ControlArray<Line>& lines, int n, double x1 = 1000, double y1 = 1500) {
        lines.UnloadAll();
        for (int i = 1; i <= n; ++i) {
            const double x = x1 + 15 * (i - 1), y = y1 + 500 * (i - 1);
            lines.Load(i).SetEnds(x, y, x + 1200, y);
        }
    }
    // The captions of tiles 1 .. the array's highest index ("-" for a gap).
    static QStringList Captions(const ControlArray<Label>& tiles) {
        QStringList r;
        for (int i = 1; i <= tiles.UBound(); ++i) r << (tiles.IsLoaded(i) ? tiles(i).Caption.v() : QStringLiteral("-"));
        return r;
    }
};

TEST_F(IntervalPalettes, NumberButtonsPutTheirTilesOnTheLinesInOrder) {
    g.nIntervalTerm = 2;
    Enter(37);
    EXPECT_FALSE(Tbr(P::Intervals).Button(5).Enabled) << "no diminished intervals in lesson 37";
    EXPECT_FALSE(Tbr(P::Intervals).Button(6).Enabled);
    AddLines(frm.LineBase, 9);
    for (const char* key : {"Unis", "2th", "3rd", "4th", "5th", "6th", "7th", "8ve"}) Click(P::Intervals, key);
    EXPECT_EQ(Captions(frm.lblLetter), (QStringList{"U", "2", "3", "4", "5", "6", "7", "8"}));
    const double h0 = frm.lblLetter(0).Height;
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(frm.lblLetter(i).Left, frm.LineBase(i).X1) << i;
        EXPECT_EQ(frm.lblLetter(i).Top, frm.LineBase(i).Y1 - h0 - 15) << i;
        EXPECT_TRUE(frm.lblLetter(i).Visible) << i;
        EXPECT_TRUE(g.SymbolInUse(i, 1)) << i;
    }
    EXPECT_TRUE(Pressed(P::Intervals).empty());
    tqtest::FlushDeletes();
}

// In the interval lessons a quality is a tool that stays pressed; a number
// click releases it again.
TEST_F(IntervalPalettes, AQualityStaysPressedUntilANumberIsAdded) {
    Enter(40);
    AddLines(frm.LineBase, 2);
    Click(P::Intervals, "Minus");
    EXPECT_EQ(Pressed(P::Intervals), std::vector<int>{4});
    EXPECT_EQ(frm.lblLetter.UBound(), 0);
    Click(P::Intervals, "Perfect");
    EXPECT_EQ(Pressed(P::Intervals), std::vector<int>{7});
    Click(P::Intervals, "6th");
    EXPECT_EQ(Captions(frm.lblLetter), QStringList{"6"});
    EXPECT_TRUE(Pressed(P::Intervals).empty());
    tqtest::FlushDeletes();
}

// In the triad lessons a quality click adds its tile at once, in a 12-point
// bold face; major and minor do not stay pressed.
TEST_F(IntervalPalettes, TriadLessonsAddQualityTiles) {
    g.nIntervalTerm = 1;
    Enter(64);
    Label& model = frm.lblPunc(0);
    model.AutoSize = false;
    model.Height = 285;
    AddLines(frm.LineBase, 3, 1000, 3170);
    Click(P::Intervals, "Minus");
    ASSERT_EQ(frm.lblPunc.UBound(), 1);
    const Label& minor = frm.lblPunc(1);
    EXPECT_EQ(minor.Caption.v(), "-");
    EXPECT_EQ(minor.Left, 1300);
    EXPECT_EQ(minor.Top, 2865);  // 3170 - 285 - 15, floored to 15
    EXPECT_EQ(minor.FontName.v(), "Arial");
    EXPECT_EQ(minor.FontSize.v(), 12);
    EXPECT_TRUE(minor.FontBold);
    EXPECT_TRUE(g.SymbolInUse(1, 3));
    EXPECT_TRUE(Pressed(P::Intervals).empty());

    g.nIntervalTerm = 3;
    Enter(59);
    AddLines(frm.LineBase, 3);
    Click(P::Intervals, "Aug");
    EXPECT_EQ(Pressed(P::Intervals), std::vector<int>{6});
    Click(P::Intervals, "Plus");
    EXPECT_TRUE(Pressed(P::Intervals).empty());
    EXPECT_EQ(Captions(frm.lblAs), (QStringList{"aug", "maj"}));
    EXPECT_EQ(frm.lblAs(2).Left, frm.LineBase(2).X1 + 300);
    EXPECT_EQ(frm.lblAs(0).FontName.v(), "Arial");
    tqtest::FlushDeletes();
}

// An answer that cannot be placed changes nothing on the frame; the click
// still ends erase mode and releases the other palettes' tools.
TEST_F(IntervalPalettes, AnAnswerWithoutRoomStillEndsTheEraserAndTheOtherTools) {
    struct Case {
        int lesson;
        P palette;
        const char* key;
    };
    const Case cases[] = {
        {37, P::Intervals, "3rd"},  // the one line is taken
        {60, P::Intervals, "3rd"},  // no step in this lesson
        {64, P::Intervals, "Perfect"},
        {69, P::Cadence, "Plagal"},
        {78, P::Inversion, "First"},
    };
    for (const Case& c : cases) {
        g.nLesson = c.lesson;
        g.SymbolInUse.Clear();
        for (ControlArray<Line>* lines : {&frm.LineBase, &frm.lnThird}) AddLines(*lines, 1);
        for (ControlArray<Label>* tiles : {&frm.lblLetter, &frm.lblAs, &frm.lblMusic, &frm.lblPunc}) {
            tiles->UnloadAll();
            Label& t = tiles->Load(1);
            t.Left = 1000;  // on line 1 for every adder that can stand there
            t.Top = 1500 - t.Height - 15;
        }
        for (int column = 1; column <= 4; ++column) g.SymbolInUse(1, column) = true;
        frm.SetMousePointer(frmTonquill::kPointerEraser);
        PressButton(frm, P::Notes, 5);
        Click(c.palette, c.key);
        EXPECT_FALSE(frm.EraserMode()) << c.lesson << " " << c.key;
        EXPECT_TRUE(Pressed(P::Notes).empty()) << c.lesson << " " << c.key;
        for (ControlArray<Label>* tiles : {&frm.lblLetter, &frm.lblAs, &frm.lblMusic, &frm.lblPunc})
            EXPECT_EQ(tiles->UBound(), 1) << c.lesson << " " << c.key;
    }
    tqtest::FlushDeletes();
}

TEST_F(IntervalPalettes, CadenceNamesAndProgressionsGoOnTheirOwnLines) {
    g.nLesson = 69;
    AddLines(frm.LineBase, 2, 1007, 2000);
    AddLines(frm.lnThird, 2, 1000, 3000);
    Click(P::Cadence, "Plagal");
    Click(P::Cadence, "IVtoI");
    Click(P::Cadence, "Perfect");
    Click(P::Cadence, "VtoI");
    EXPECT_EQ(Captions(frm.lblAs), (QStringList{"Plagal", "Perfect"}));
    EXPECT_EQ(Captions(frm.lblPunc), (QStringList{"IV-I", "V-I"}));
    EXPECT_EQ(frm.lblAs(1).Left, 1005);  // floored to 15
    EXPECT_EQ(frm.lblAs(2).Left, 1020);
    EXPECT_EQ(frm.lblPunc(2).Left, 1005);  // 1015 floored
    EXPECT_TRUE(g.SymbolInUse(1, 3) && g.SymbolInUse(2, 3));
    EXPECT_TRUE(g.SymbolInUse(1, 4) && g.SymbolInUse(2, 4));
    EXPECT_TRUE(Pressed(P::Cadence).empty());

    g.nLesson = 67;  // every cadence button on the kind lines
    g.SymbolInUse.Clear();
    frm.lblAs.UnloadAll();
    Click(P::Cadence, "IVtoV");
    EXPECT_EQ(Captions(frm.lblAs), QStringList{"IV-V"});
    EXPECT_TRUE(g.SymbolInUse(1, 3));
    tqtest::FlushDeletes();
}

TEST_F(IntervalPalettes, PositionsGoToTheLessonsColumn) {
    Enter(74);
    AddLines(frm.lnThird, 2);
    Click(P::Inversion, "Third");
    EXPECT_EQ(Captions(frm.lblMusic), QStringList{"Third"});
    EXPECT_TRUE(g.SymbolInUse(1, 3));
    EXPECT_FALSE(g.SymbolInUse(1, 4));
    EXPECT_EQ(frm.lblMusic(1).Left, frm.lnThird(1).X1);

    Enter(57);
    EXPECT_FALSE(Tbr(P::Inversion).Button(6).Enabled) << "triads have no third inversion";
    AddLines(frm.lnThird, 2);
    Click(P::Inversion, "Root");
    EXPECT_EQ(Captions(frm.lblMusic), QStringList{"Root"});
    EXPECT_TRUE(g.SymbolInUse(1, 4));
    EXPECT_FALSE(g.SymbolInUse(1, 3));
    // The Eraser key, which the lesson hides, names no position.
    Click(P::Inversion, "Eraser");
    EXPECT_EQ(frm.lblMusic.UBound(), 1);
    tqtest::FlushDeletes();
}

// A name click ends erase mode, still adds its tile, and ends a quality tool.
TEST_F(IntervalPalettes, NameClicksEndTheEraserAndTheQualityTool) {
    struct Case {
        int lesson;
        P palette;
        const char* key;
        ControlArray<Label> frmTonquill::*tiles;
    };
    const Case cases[] = {
        {72, P::Cadence, "Imperfect", &frmTonquill::lblAs},
        {78, P::Inversion, "Second", &frmTonquill::lblMusic},
    };
    for (const Case& c : cases) {
        g.nLesson = c.lesson;
        g.SymbolInUse.Clear();
        AddLines(frm.LineBase, 1);
        AddLines(frm.lnThird, 1);
        frm.SetMousePointer(frmTonquill::kPointerEraser);
        PressButton(frm, P::Intervals, 4);
        Click(c.palette, c.key);
        EXPECT_FALSE(frm.EraserMode()) << c.key;
        EXPECT_TRUE(Pressed(P::Intervals).empty()) << c.key;
        ControlArray<Label>& tiles = frm.*c.tiles;
        ASSERT_EQ(tiles.UBound(), 1) << c.key;
        EXPECT_EQ(tiles(1).Caption.v(), c.key);
    }
    tqtest::FlushDeletes();
}

}  // namespace

}  // namespace interval_palettes_test
