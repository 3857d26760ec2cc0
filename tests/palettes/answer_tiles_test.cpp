// Text tiles put at once on the first free answer line: the eight adders'
// kinds, room, standing tests, places and captions.
#include <gtest/gtest.h>

#include <functional>

#include "common/state.h"
#include "palettes/answer_tiles.h"
#include "palettes/letter_palette.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"
#include "support/fakes.h"

namespace answer_tiles_test {

using namespace tq;

namespace {

// Checks the adders that put a text tile on the first free answer line. Each test loads lines, and
// notes where the adder takes them, then calls adders and compares the tile's place, caption and
// g.SymbolInUse flag with the expected ones. An adder looks for a free line by comparing the
// positions of standing tiles, and separately for a free slot in the label array, so dragging a
// tile frees its line but not its slot. Tests that run several cases on one form clear the table
// and unload the tiles between them, so that each case starts from slot 1.
struct AnswerTiles : testing::Test {
    frmTonquill frm;

    void AddLines(ControlArray<Line>& lines, int count, double x1, double y1, double dx = 550) {
        // All lines share one height and differ only in X1, so a tile's Left is enough to tell
        // which line it was put on.
        for (int i = 1; i <= count; ++i) {
            Line& l = lines.Load(i);
            l.SetEnds(x1 + dx * (i - 1), y1, x1 + dx * (i - 1) + 400, y1);
        }
    }
    void AddNotes(int count) {
        for (int i = 1; i <= count; ++i) frm.NoteSymbol.Load(i);
    }
    // The tile standing at index i, or null.
    Label* Tile(ControlArray<Label>& tiles, int i) { return tiles.IsLoaded(i) ? &tiles(i) : nullptr; }
    // Erases tile i as the erase mode does.
    void Erase(ControlArray<Label>& tiles, int i, int column) {
        // Column must be the one the adder flagged, 2 for letter tiles and 1 for interval numbers;
        // otherwise the slot's own flag would stay set.
        tiles.Unload(i);
        g.SymbolInUse(i, column) = false;
        tqtest::FlushDeletes();
    }
    const LetterModels& Models() { return LetterPalette(frm).LetterNameModels(); }
};

// The lessons 1 and 3 layout: 20 notes, a line under each, 550 twips apart.
TEST_F(AnswerTiles, LetterTilesFillTheLinesInOrderAndRefillAnErasedOne) {
    AddNotes(20);
    AddLines(frm.LineBase, 20, 1020, 3150);
    // The letter is 1 + press % 7, so it cycles through 2 to 7 and then 1. What is checked here is
    // the place of each tile, not its caption.
    for (int press = 1; press <= 20; ++press) AddLetterTile(Models(), frm.lblLetter, frm.LineBase, frm.NoteSymbol, 1 + press % 7);
    for (int i = 1; i <= 20; ++i) {
        ASSERT_NE(Tile(frm.lblLetter, i), nullptr) << i;
        EXPECT_EQ(frm.lblLetter(i).Left, frm.LineBase(i).X1) << i;
        EXPECT_EQ(frm.lblLetter(i).Top, 3150 - 465) << i;
        EXPECT_TRUE(g.SymbolInUse(i, 2)) << i;
        EXPECT_TRUE(frm.lblLetter(i).Visible) << i;
    }
    // Full: nothing more.
    AddLetterTile(Models(), frm.lblLetter, frm.LineBase, frm.NoteSymbol, 3);
    EXPECT_EQ(frm.lblLetter.UBound(), 20);

    Erase(frm.lblLetter, 7, 2);
    AddLetterTile(Models(), frm.lblLetter, frm.LineBase, frm.NoteSymbol, 7);
    ASSERT_NE(Tile(frm.lblLetter, 7), nullptr);
    EXPECT_EQ(frm.lblLetter(7).Left, frm.LineBase(7).X1);
    EXPECT_EQ(frm.lblLetter(7).Caption.v(), "B");
}

TEST_F(AnswerTiles, LetterTilesTakeTheLooksOfTheirModels) {
    AddNotes(7);
    AddLines(frm.LineBase, 7, 1020, 3150);
    // Letters are added in order onto empty lines, so tile n carries letter n, and its model is at
    // index n - 1 because Models() counts from 0.
    for (int letter = 1; letter <= 7; ++letter)
        AddLetterTile(Models(), frm.lblLetter, frm.LineBase, frm.NoteSymbol, letter);
    const char* captions[] = {"C", "D", "E", "F", "G", "A", "B"};
    for (int letter = 1; letter <= 7; ++letter) {
        const Label& tile = frm.lblLetter(letter);
        const Label& model = *Models()[static_cast<size_t>(letter - 1)];
        EXPECT_EQ(tile.Caption.v(), captions[letter - 1]);
        EXPECT_EQ(tile.BackColor.v(), model.BackColor.v()) << letter;
        EXPECT_EQ(tile.ForeColor.v(), model.ForeColor.v()) << letter;
        EXPECT_EQ(tile.FontName.v(), "MS Sans Serif");
        EXPECT_EQ(tile.FontSize.v(), 18);
        EXPECT_TRUE(tile.FontBold);
    }
    // Fixed colours are checked as well, since comparing a tile with its model would still pass if
    // both had changed together.
    EXPECT_EQ(frm.lblLetter(1).BackColor.v(), RGB(255, 255, 0));
    EXPECT_EQ(frm.lblLetter(4).ForeColor.v(), RGB(255, 255, 0));
    EXPECT_EQ(frm.lblLetter(7).BackColor.v(), RGB(255, 128, 0));
}

// A letter tile's line is told by its Left alone.
TEST_F(AnswerTiles, ALetterTileDraggedStraightDownKeepsItsLineOneDraggedAsideFreesIt) {
    AddNotes(20);
    AddLines(frm.LineBase, 20, 1020, 3150);
    for (int i = 1; i <= 20; ++i) AddLetterTile(Models(), frm.lblLetter, frm.LineBase, frm.NoteSymbol, 1);
    frm.lblLetter(3).Top = frm.lblLetter(3).Top + 900;   // straight down
    frm.lblLetter(5).Left = frm.lblLetter(5).Left + 100;  // aside: line 5 is free
    AddLetterTile(Models(), frm.lblLetter, frm.LineBase, frm.NoteSymbol, 2);
    EXPECT_EQ(frm.lblLetter.UBound(), 20) << "every slot is in use";
    Erase(frm.lblLetter, 12, 2);
    AddLetterTile(Models(), frm.lblLetter, frm.LineBase, frm.NoteSymbol, 2);
    ASSERT_NE(Tile(frm.lblLetter, 12), nullptr);
    EXPECT_EQ(frm.lblLetter(12).Left, frm.LineBase(5).X1) << "the lowest free line, not the slot's";
}

// Lesson 5: ten lines at one height, room for 8 but slots 9 and 10 free.
TEST_F(AnswerTiles, ToneTilesFillAllTenLinesDespiteTheirRoomOfEight) {
    AddNotes(20);
    AddLines(frm.LineBase, 10, 870, 2430, 1300);
    frm.LineBase(0).Y1 = 2430;
    // The height is fixed at 300 so that the expected top can be worked out: 2430 - 300 - 15 =
    // 2115.
    frm.lblLetter(0).AutoSize = false;
    frm.lblLetter(0).Height = 300;
    // Eleven presses for ten lines: the last adds nothing. The kind is 1 + press % 3, so the first
    // three presses give kinds 2, 3 and 1, captioned CS, DS and WT.
    for (int press = 1; press <= 11; ++press) AddToneLabel(1 + press % 3, frm.LineBase, frm.NoteSymbol, frm.lblLetter);
    EXPECT_EQ(frm.lblLetter.UBound(), 10);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(frm.lblLetter(i).Left, frm.LineBase(i).X1 + 200) << i;
        EXPECT_EQ(frm.lblLetter(i).Top, 2430 - 300 - 15) << i;
    }
    EXPECT_EQ(frm.lblLetter(1).Caption.v(), "CS");
    EXPECT_EQ(frm.lblLetter(2).Caption.v(), "DS");
    EXPECT_EQ(frm.lblLetter(3).Caption.v(), "WT");
}

TEST_F(AnswerTiles, ToneTilesClearTheDragFlagUnlessNoNoteIsLoaded) {
    AddLines(frm.LineBase, 10, 870, 2430, 1300);
    g.fMouseIsDown = true;
    AddToneLabel(1, frm.LineBase, frm.NoteSymbol, frm.lblLetter);
    EXPECT_TRUE(g.fMouseIsDown) << "no note: the call returns at once";
    EXPECT_EQ(frm.lblLetter.UBound(), 0);
    // There is still no note, yet the flag is cleared, so the test of the kind comes before the
    // test for notes.
    AddToneLabel(0, frm.LineBase, frm.NoteSymbol, frm.lblLetter);
    EXPECT_FALSE(g.fMouseIsDown) << "a kind below 1 goes straight to the closing call";
    AddNotes(1);
    // The call before cleared the flag, so it is raised again to show that an ordinary placement
    // clears it too.
    g.fMouseIsDown = true;
    AddToneLabel(2, frm.LineBase, frm.NoteSymbol, frm.lblLetter);
    EXPECT_FALSE(g.fMouseIsDown);
    EXPECT_EQ(frm.lblLetter.UBound(), 1);
}

// n lines, tiles 1..n in use, one dragged off its line: the free line is
// found but the first free slot, n + 1, lies above n.
TEST_F(AnswerTiles, IntervalNumbersWaitForAFreeSlotAfterOneIsDraggedOff) {
    AddLines(frm.LineBase, 4, 1000, 3000);
    for (int i = 1; i <= 4; ++i) AddIntervalNumber(frm.lblLetter, frm.LineBase, i);
    frm.lblLetter(2).Left = 5000;
    AddIntervalNumber(frm.lblLetter, frm.LineBase, 5);
    EXPECT_EQ(frm.lblLetter.UBound(), 4);
    Erase(frm.lblLetter, 4, 1);
    AddIntervalNumber(frm.lblLetter, frm.LineBase, 5);
    ASSERT_NE(Tile(frm.lblLetter, 4), nullptr);
    EXPECT_EQ(frm.lblLetter(4).Left, frm.LineBase(2).X1);
    EXPECT_EQ(frm.lblLetter(4).Caption.v(), "5");
    EXPECT_TRUE(g.SymbolInUse(4, 1));
}

// Each adder puts its tile at its own place on a line with fractional ends,
// recognises it there (the second tile goes on line 2) and, with both lines
// taken, adds nothing.
TEST_F(AnswerTiles, EachAdderPlacesOnItsGridAndKnowsItsOwnTiles) {
    struct Case {
        const char* name;
        std::function<void(frmTonquill&)> add;
        int column;
        double left, top;  // on line 1 (X1 1007.5, Y1 3172.5, template height 285)
    };
    // The plain top is 3172.5 - 285 - 15 = 2872.5. Where 2865 is expected, the top lies on a
    // multiple of 15 (191 * 15), and the cadence's left of 1005 is 67 * 15. Interval quality also
    // stands 300 to the right of the line's start. A change to one adder's rounding therefore
    // shows up in its own row.
    const Case cases[] = {
        {"key relation", [](frmTonquill& f) { AddKeyRelation(f.lblAs, f.LineBase, 1); }, 2, 1007.5, 2872.5},
        {"interval number", [](frmTonquill& f) { AddIntervalNumber(f.lblAs, f.LineBase, 3); }, 1, 1007.5, 2872.5},
        {"interval quality", [](frmTonquill& f) { AddIntervalQuality(f.lblAs, f.LineBase, 2); }, 3, 1307.5, 2865},
        {"inversion", [](frmTonquill& f) { AddInversionLabel(f.lblAs, f.LineBase, 1); }, 4, 1007.5, 2865},
        {"cadence", [](frmTonquill& f) { AddCadenceLabel(f.lblAs, f.LineBase, 1, 6); }, 6, 1005, 2865},
    };
    Line& l1 = frm.LineBase.Load(1);
    l1.SetEnds(1007.5, 3172.5, 2500, 3172.5);
    Line& l2 = frm.LineBase.Load(2);
    l2.SetEnds(3002.5, 3172.5, 4500, 3172.5);
    frm.lblAs(0).AutoSize = false;
    frm.lblAs(0).Height = 285;
    for (const Case& c : cases) {
        // The cases share one label array, so flags and tiles of the previous adder must go before
        // the next one starts; otherwise its tiles would not begin at slot 1.
        g.SymbolInUse.Clear();
        frm.lblAs.UnloadAll();
        tqtest::FlushDeletes();
        c.add(frm);
        c.add(frm);
        c.add(frm);
        ASSERT_EQ(frm.lblAs.UBound(), 2) << c.name;
        EXPECT_EQ(frm.lblAs(1).Left, c.left) << c.name;
        EXPECT_EQ(frm.lblAs(1).Top, c.top) << c.name;
        EXPECT_EQ(frm.lblAs(2).Left, c.left + 1995) << c.name;
        // The column is fixed for each kind except the cadence, whose last argument chooses it.
        EXPECT_TRUE(g.SymbolInUse(1, c.column) && g.SymbolInUse(2, c.column)) << c.name;
    }
}

TEST_F(AnswerTiles, CaptionsByKind) {
    struct Case {
        const char* name;
        std::function<void(frmTonquill&)> add;
        const char* caption;  // null: nothing is added
    };
    // Numbers past the end of a kind's list still place a tile, which keeps the template's
    // caption. Numbers below the range add nothing, except for key relations, where 0 places a
    // tile as well.
    const Case cases[] = {
        {"inversion 0", [](frmTonquill& f) { AddInversionLabel(f.lblAs, f.LineBase, 0); }, "Root"},
        {"inversion 3", [](frmTonquill& f) { AddInversionLabel(f.lblAs, f.LineBase, 3); }, "Third"},
        {"inversion -1", [](frmTonquill& f) { AddInversionLabel(f.lblAs, f.LineBase, -1); }, nullptr},
        {"inversion 4", [](frmTonquill& f) { AddInversionLabel(f.lblAs, f.LineBase, 4); }, "template"},
        {"cadence 0", [](frmTonquill& f) { AddCadenceLabel(f.lblAs, f.LineBase, 0, 3); }, "Perfect"},
        {"cadence 6", [](frmTonquill& f) { AddCadenceLabel(f.lblAs, f.LineBase, 6, 3); }, "IV-V"},
        {"cadence -1", [](frmTonquill& f) { AddCadenceLabel(f.lblAs, f.LineBase, -1, 3); }, nullptr},
        {"relation 7", [](frmTonquill& f) { AddKeyRelation(f.lblAs, f.LineBase, 7); }, "Enharmonic of Relative Major"},
        {"relation 9", [](frmTonquill& f) { AddKeyRelation(f.lblAs, f.LineBase, 9); }, "template"},
        {"relation 0", [](frmTonquill& f) { AddKeyRelation(f.lblAs, f.LineBase, 0); }, "template"},
        {"number 1", [](frmTonquill& f) { AddIntervalNumber(f.lblAs, f.LineBase, 1); }, "U"},
        {"number 8", [](frmTonquill& f) { AddIntervalNumber(f.lblAs, f.LineBase, 8); }, "8"},
        {"number 0", [](frmTonquill& f) { AddIntervalNumber(f.lblAs, f.LineBase, 0); }, nullptr},
        {"tone 0", [](frmTonquill& f) { AddToneLabel(0, f.LineBase, f.NoteSymbol, f.lblAs); }, nullptr},
    };
    frm.lblAs(0).Caption = "template";
    // A tag unlike any number, so that the "7" found at the end must have been set by the adder
    // and not copied from the template.
    frm.lblAs(0).Tag = "t";
    // With a note loaded, the tone case adds nothing because of its kind 0 and not for want of a
    // note.
    frm.NoteSymbol.Load(1);
    Line& l = frm.LineBase.Load(1);
    l.SetEnds(1000, 3000, 2000, 3000);
    for (const Case& c : cases) {
        g.SymbolInUse.Clear();
        frm.lblAs.UnloadAll();
        tqtest::FlushDeletes();
        c.add(frm);
        if (!c.caption) {
            EXPECT_EQ(frm.lblAs.UBound(), 0) << c.name;
            continue;
        }
        ASSERT_EQ(frm.lblAs.UBound(), 1) << c.name;
        EXPECT_EQ(frm.lblAs(1).Caption.v(), c.caption) << c.name;
    }
    g.SymbolInUse.Clear();
    // The last case added nothing, so there is no tile to unload here and no pending delete to
    // flush.
    frm.lblAs.UnloadAll();
    AddKeyRelation(frm.lblAs, frm.LineBase, 7);
    EXPECT_EQ(frm.lblAs(1).Tag.v(), "7");
}

TEST_F(AnswerTiles, IntervalQualitiesSpeakThePlayersTerminology) {
    struct Case {
        int term, quality;
        const char* caption;
    };
    // Terms 1 to 3 are symbols, single letters and abbreviations; qualities 1 to 4 are major,
    // minor, diminished and augmented. The last term, 4, and quality 5 are outside the lists, and
    // their tiles keep the template's caption.
    const Case cases[] = {
        {1, 1, "+"}, {1, 2, "-"}, {1, 3, "\u00b0"}, {1, 4, "x"},  {2, 1, "M"},   {2, 2, "m"},
        {2, 3, "d"}, {2, 4, "A"}, {3, 1, "maj"},   {3, 4, "aug"}, {4, 1, "tpl"}, {2, 5, "tpl"},
    };
    frm.lblAs(0).Caption = "tpl";
    Line& l = frm.LineBase.Load(1);
    l.SetEnds(1000, 3000, 2000, 3000);
    for (const Case& c : cases) {
        g.SymbolInUse.Clear();
        frm.lblAs.UnloadAll();
        // The terminology is a global and not an argument, so it has to be set before the adder
        // runs.
        g.nIntervalTerm = c.term;
        AddIntervalQuality(frm.lblAs, frm.LineBase, c.quality);
        ASSERT_EQ(frm.lblAs.UBound(), 1);
        // The degree sign takes two bytes in UTF-8, so the expected text is decoded first to
        // compare as one character.
        EXPECT_EQ(frm.lblAs(1).Caption.v(), QString::fromUtf8(c.caption)) << c.term << "/" << c.quality;
    }
}

TEST_F(AnswerTiles, NoAnswerLineAddsNothing) {
    // Notes are loaded so that the tone adder gets past its check for them and stops only because
    // there is no line.
    AddNotes(20);
    const std::function<void(frmTonquill&)> adders[] = {
        [](frmTonquill& f) { AddToneLabel(1, f.LineBase, f.NoteSymbol, f.lblAs); },
        [](frmTonquill& f) { AddKeyRelation(f.lblAs, f.LineBase, 1); },
        [](frmTonquill& f) { AddIntervalNumber(f.lblAs, f.LineBase, 1); },
        [](frmTonquill& f) { AddIntervalQuality(f.lblAs, f.LineBase, 1); },
        [](frmTonquill& f) { AddInversionLabel(f.lblAs, f.LineBase, 1); },
        [](frmTonquill& f) { AddCadenceLabel(f.lblAs, f.LineBase, 1, 3); },
    };
    for (const auto& add : adders) add(frm);
    // Called apart from the list because it needs Models() from the fixture, which lambdas without
    // captures cannot reach.
    AddLetterTile(Models(), frm.lblAs, frm.LineBase, frm.NoteSymbol, 1);
    EXPECT_EQ(frm.lblAs.UBound(), 0);
    // The row of slot 1 is checked in every column, because an adder that set its flag before
    // finding a line would block the slot without showing a tile.
    for (int column = 0; column < SymbolTable::kColumns; ++column) EXPECT_FALSE(g.SymbolInUse(1, column));
}

}  // namespace

}  // namespace answer_tiles_test
