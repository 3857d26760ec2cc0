// The letter-names, degree and Roman numeral palettes: what a click adds in
// each lesson, where, with which looks, and what it leaves pressed. Each test
// opens its lesson with a generator of its own, so the lesson's layout and
// palettes are those the student gets.
#include <gtest/gtest.h>

#include <functional>

#include "common/colors.h"
#include "common/state.h"
#include "palettes/letter_palette.h"
#include "palettes/palette_fixture.h"
#include "support/fakes.h"

namespace name_palettes_test {

using namespace tq;
using P = PaletteId;

namespace {

struct NamePalettes : tqtest::PaletteFixture {
    NamePalettes() {
        frm.ChordSymbol(0).Height = 285;
        frm.ChordRoman(0).Height = 315;
    }
    // n answer lines, each 500 twips below and 30 right of the one before.
    void AddLines(ControlArray<Line>& lines, int n, double x1 = 1000, double y1 = 1500) {
        for (int i = 1; i <= n; ++i) {
            const double x = x1 + 30 * (i - 1), y = y1 + 500 * (i - 1);
            lines.Load(i).SetEnds(x, y, x + 1200, y);
        }
    }
    // Labels 1..n of a group, label `blue` (0: none) the chosen one.
    void AddChoice(ControlArray<Label>& labels, int n, int blue) {
        for (int i = 1; i <= n; ++i) labels.Load(i).ForeColor = i == blue ? ActiveColor : vbBlack;
    }
    void Letter(const char* key) { Click(P::LetterNames, key); }
    // Opens the lesson as the student does, with a test generator that lays
    // out what the test needs: the lesson's own layout and palettes apply.
    void OpenWith(int lesson, std::function<void(frmTonquill&)> layout) {
        UseTestLesson(lesson, std::move(layout), [](frmTonquill&) {});
        Open(lesson, Mode::Practice);
    }
    // The line a key element stands on (Left = X1 + offset), 0 when none.
    static int LineOf(const Control& key, const ControlArray<Line>& lines, double offset = 0) {
        for (int i = 1; i <= lines.UBound(); ++i)
            if (key.Left == lines(i).X1 + offset) return i;
        return 0;
    }
};

TEST_F(NamePalettes, Lesson3LettersPutColouredTilesOnTheLinesInOrder) {
    OpenWith(3, [](frmTonquill& f) {
        for (int i = 1; i <= 20; ++i) {
            f.NoteSymbol.Load(i);
            f.LineBase.Load(i).SetEnds(1020 + 550 * (i - 1), 3150, 1515 + 550 * (i - 1), 3150);
        }
    });
    Letter("LetterE");
    Letter("LetterB");
    ASSERT_EQ(frm.lblLetter.UBound(), 2);
    EXPECT_EQ(frm.lblLetter(1).Caption.v(), "E");
    EXPECT_EQ(frm.lblLetter(1).BackColor.v(), RGB(255, 128, 255));
    EXPECT_EQ(frm.lblLetter(1).ForeColor.v(), RGB(255, 0, 0));
    EXPECT_EQ(frm.lblLetter(1).Left, 1020);
    EXPECT_EQ(frm.lblLetter(1).Top, 3150 - 465);
    EXPECT_EQ(frm.lblLetter(2).Caption.v(), "B");
    EXPECT_EQ(frm.lblLetter(2).BackColor.v(), RGB(255, 128, 0));
    EXPECT_EQ(frm.lblLetter(2).Left, 1570);
    EXPECT_TRUE(Pressed(P::LetterNames) == std::vector<int>{frmFloatingToolbar::kMajorButton});
}

// Key names take the palette's mode; the template's own mode survives every
// click.
TEST_F(NamePalettes, KeyNamesTakeThePalettesModeAndTheTemplateKeepsItsOwn) {
    OpenWith(9, [this](frmTonquill& f) { AddLines(f.LineBase, 16); });
    frm.ChordSymbol(0).ScaleMode = 1;
    Letter("LetterF");
    Letter("LetterB");
    Letter("Minor");
    EXPECT_EQ(frm.ChordSymbol(0).ScaleMode, 1);
    frm.ChordSymbol(0).ScaleMode = 0;
    Letter("LetterA");
    EXPECT_EQ(frm.ChordSymbol(0).ScaleMode, 0);
    ASSERT_EQ(frm.ChordSymbol.UBound(), 3);
    EXPECT_EQ(frm.ChordSymbol(1).KeyScale, -1);
    EXPECT_EQ(frm.ChordSymbol(1).ScaleMode, 0);
    // Minor right after B turns the name just written: b minor.
    EXPECT_EQ(frm.ChordSymbol(2).KeyScale, 2);
    EXPECT_EQ(frm.ChordSymbol(2).ScaleMode, 1);
    EXPECT_EQ(frm.ChordSymbol(3).KeyScale, 0);
    EXPECT_EQ(frm.ChordSymbol(3).ScaleMode, 1);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(LineOf(frm.ChordSymbol(i), frm.LineBase), i);
        EXPECT_EQ(frm.ChordSymbol(i).Top, frm.LineBase(i).Y1 - 300);
        EXPECT_TRUE(g.SymbolInUse(i, 1));
    }
}

TEST_F(NamePalettes, MajorAndMinorAddNothingAndEndEraseMode) {
    OpenWith(9, [this](frmTonquill& f) { AddLines(f.LineBase, 4); });
    Letter("Eraser");
    ASSERT_TRUE(frm.EraserMode());
    EXPECT_TRUE(Pressed(P::LetterNames) == (std::vector<int>{1, frmFloatingToolbar::kMajorButton}));
    Letter("Minor");
    EXPECT_FALSE(frm.EraserMode());
    EXPECT_TRUE(Pressed(P::LetterNames) == std::vector<int>{frmFloatingToolbar::kMinorButton});
    EXPECT_FALSE(LetterPalette(frm).Major());
    Letter("Major");
    EXPECT_TRUE(Pressed(P::LetterNames) == std::vector<int>{frmFloatingToolbar::kMajorButton});
    EXPECT_EQ(frm.ChordSymbol.UBound(), 0);
    EXPECT_FALSE(g.fMouseIsDown);
}

// Lessons 49 and 65 fill the column whose header is blue, and nothing
// without one: key names 1000 twips into the row, numerals at its start.
TEST_F(NamePalettes, BlueColumnLessonsFillOnlyTheChosenColumn) {
    struct Case {
        int lesson;
        int rows;  // per column
    };
    for (const Case& c : {Case{49, 10}, Case{65, 5}}) {
        OpenWith(c.lesson, [this, c](frmTonquill& f) {
            AddLines(f.LineBase, 3 * c.rows);
            AddChoice(f.lblMusic, 6, 0);
        });
        Letter("LetterD");
        Click(P::Roman, "IV");
        EXPECT_EQ(frm.ChordSymbol.UBound(), 0) << c.lesson;
        EXPECT_EQ(frm.ChordRoman.UBound(), 0) << c.lesson;
        EXPECT_TRUE(Pressed(P::Roman).empty()) << c.lesson;

        frm.lblMusic(5).ForeColor = ActiveColor;
        for (int press = 0; press <= c.rows; ++press) Letter("LetterD");
        ASSERT_EQ(frm.ChordSymbol.UBound(), c.rows) << c.lesson << ": the column's lines are full";
        for (int i = 1; i <= c.rows; ++i)
            EXPECT_EQ(LineOf(frm.ChordSymbol(i), frm.LineBase, 1000), c.rows + i) << c.lesson;

        frm.lblMusic(5).ForeColor = vbBlack;
        frm.lblMusic(6).ForeColor = ActiveColor;
        Click(P::Roman, "IV");
        ASSERT_EQ(frm.ChordRoman.UBound(), 1) << c.lesson;
        EXPECT_EQ(frm.ChordRoman(1).RomanNumber, 4);
        EXPECT_EQ(LineOf(frm.ChordRoman(1), frm.LineBase), 2 * c.rows + 1) << c.lesson;
        EXPECT_TRUE(g.SymbolInUse(1, 4));
        EXPECT_TRUE(Pressed(P::Roman).empty()) << c.lesson;
    }
}

TEST_F(NamePalettes, Lesson52PutsOneKeyNameLeftOfTheFirstLegerLine) {
    OpenWith(52, [this](frmTonquill& f) { AddLines(f.lnLeger, 3); });
    Letter("LetterG");
    Letter("LetterA");
    ASSERT_EQ(frm.ChordSymbol.UBound(), 1);
    EXPECT_EQ(frm.ChordSymbol(1).Left, frm.lnLeger(1).X1 - 50);
    EXPECT_EQ(frm.ChordSymbol(1).KeyScale, 1);
    EXPECT_TRUE(g.SymbolInUse(1, 3));
}

// Lessons 57 and 59 name roots: major names whatever the mode, with the
// root-name looks.
TEST_F(NamePalettes, Lesson57NamesRootsInMajorWhateverTheMode) {
    OpenWith(57, [this](frmTonquill& f) { AddLines(f.lnLeger, 2); });
    frm.ChordSymbol(0).ForcedAccidental = 2;
    Letter("Minor");
    Letter("LetterE");
    ASSERT_EQ(frm.ChordSymbol.UBound(), 1);
    const MusicKey& root = frm.ChordSymbol(1);
    EXPECT_EQ(root.ScaleMode, 0);
    EXPECT_EQ(root.KeyScale, 4);
    EXPECT_EQ(root.KeyOffset, 900);
    EXPECT_EQ(root.Width, 900);
    EXPECT_EQ(root.TextLeft, 16);
    EXPECT_EQ(root.ForcedAccidental, 0);
    EXPECT_EQ(LineOf(root, frm.lnLeger), 1);
}

// Lessons 74 and 78: "Root:" blue adds a root name on lnLeger, "key:" blue a
// key name on LineBase, neither nothing.
TEST_F(NamePalettes, Lesson74AnswersTheBlueRow) {
    OpenWith(74, [this](frmTonquill& f) {
        AddLines(f.lnLeger, 2, 1000, 1500);
        AddLines(f.LineBase, 2, 5000, 1500);
        AddChoice(f.lblPunc, 3, 0);
    });
    Letter("Minor");
    Letter("LetterC");
    EXPECT_EQ(frm.ChordSymbol.UBound() + frm.ChordRoman.UBound(), 0);

    frm.lblPunc(1).ForeColor = ActiveColor;
    frm.SetFramePointer(frmTonquill::kPointerCross);
    Letter("LetterC");
    EXPECT_EQ(frm.FramePointer(), frmTonquill::kPointerDefault);
    ASSERT_EQ(frm.ChordRoman.UBound(), 1);
    const MusicKey& root = frm.ChordRoman(1);
    EXPECT_EQ(root.KeyNameStyle, 1);
    EXPECT_EQ(root.ScaleMode, 0);
    EXPECT_EQ(root.KeyScale, 0);
    EXPECT_EQ(root.Width, 900);
    EXPECT_EQ(LineOf(root, frm.lnLeger), 1);
    EXPECT_TRUE(g.SymbolInUse(1, 4));

    frm.lblPunc(1).ForeColor = vbBlack;
    frm.lblPunc(2).ForeColor = ActiveColor;
    Letter("LetterC");
    ASSERT_EQ(frm.ChordSymbol.UBound(), 1);
    const MusicKey& key = frm.ChordSymbol(1);
    EXPECT_EQ(key.KeyNameStyle, 5);
    EXPECT_EQ(key.ScaleMode, 1);
    EXPECT_EQ(key.KeyScale, -3);
    EXPECT_EQ(key.Width, 1200);
    EXPECT_EQ(key.KeyOffset, -3);
    EXPECT_EQ(LineOf(key, frm.LineBase), 1);
    EXPECT_TRUE(g.SymbolInUse(1, 1));
}

// Lesson 76: with one key row (labels up to 5) the key name always goes to
// ChordSymbol on LineBase; with two, the blue one decides.
TEST_F(NamePalettes, Lesson76ChoosesTheArrayByItsKeyRows) {
    OpenWith(76, [this](frmTonquill& f) {
        AddLines(f.LineBase, 2, 1000, 1500);
        AddLines(f.lnLeger, 2, 5000, 1500);
        AddChoice(f.lblAs, 5, 0);
    });
    Letter("LetterG");
    ASSERT_EQ(frm.ChordSymbol.UBound(), 1);
    EXPECT_EQ(LineOf(frm.ChordSymbol(1), frm.LineBase), 1);
    EXPECT_EQ(frm.ChordSymbol(1).TextLeft, -3);

    frm.lblAs.Load(6).ForeColor = ActiveColor;
    Letter("LetterG");
    ASSERT_EQ(frm.ChordRoman.UBound(), 1);
    EXPECT_EQ(LineOf(frm.ChordRoman(1), frm.lnLeger), 1);
    EXPECT_EQ(frm.ChordRoman(1).KeyScale, 1);
    EXPECT_TRUE(g.SymbolInUse(1, 4));
    frm.lblAs(6).ForeColor = vbBlack;
    Letter("LetterG");
    EXPECT_EQ(frm.ChordSymbol.UBound() + frm.ChordRoman.UBound(), 2) << "no row is blue";
}

TEST_F(NamePalettes, DegreesAndRelationships) {
    OpenWith(16, [this](frmTonquill& f) { AddLines(f.lnLeger, 3); });
    frm.SetMousePointer(frmTonquill::kPointerEraser);
    Click(P::Tech, "Dominant");
    Click(P::Tech, "Leading Tone");
    ASSERT_EQ(frm.ChordRoman.UBound(), 2);
    EXPECT_EQ(frm.ChordRoman(1).RomanNumber, 5);
    EXPECT_EQ(frm.ChordRoman(2).RomanNumber, 7);
    EXPECT_EQ(LineOf(frm.ChordRoman(2), frm.lnLeger), 2);
    EXPECT_TRUE(g.SymbolInUse(1, 2) && g.SymbolInUse(2, 2));
    EXPECT_EQ(frm.MousePointer(), frmTonquill::kPointerDefault);
    EXPECT_EQ(frm.FramePointer(), frmTonquill::kPointerDefault);
    EXPECT_TRUE(Pressed(P::Tech).empty());

    OpenWith(35, [this](frmTonquill& f) { AddLines(f.LineBase, 2); });
    Click(P::Tech, "EMin");
    ASSERT_EQ(frm.lblResult.UBound(), 1);
    EXPECT_EQ(frm.lblResult(1).Caption.v(), "Enharmonic Minor");
    EXPECT_EQ(frm.lblResult(1).Tag.v(), "6");
    EXPECT_TRUE(g.SymbolInUse(1, 2));
}

// Lessons 17, 18, 24: a numeral is a tool, one at a time, with the cross.
TEST_F(NamePalettes, Lesson17KeepsOneNumeralPressedAsATool) {
    OpenWith(17, [](frmTonquill&) {});
    Click(P::Roman, "V");
    EXPECT_TRUE(Pressed(P::Roman) == std::vector<int>{7});
    Click(P::Roman, "I");
    EXPECT_TRUE(Pressed(P::Roman) == std::vector<int>{3});
    EXPECT_EQ(frm.MousePointer(), frmTonquill::kPointerCross);
    EXPECT_EQ(frm.FramePointer(), frmTonquill::kPointerCross);
    EXPECT_EQ(frm.ChordRoman.UBound(), 0);
    Click(P::Notes, "Quarter");
    EXPECT_TRUE(Pressed(P::Roman).empty());
}

TEST_F(NamePalettes, TransposedKeysUseTheirOwnColumn) {
    OpenWith(91, [this](frmTonquill& f) { AddLines(f.LineBase, 2); });
    Letter("LetterB");
    ASSERT_EQ(frm.ChordSymbol.UBound(), 1);
    EXPECT_TRUE(g.SymbolInUse(1, 4));
    EXPECT_FALSE(g.SymbolInUse(1, 1));
    EXPECT_EQ(frm.ChordSymbol(1).TextLeft, -3);

    OpenWith(8, [this](frmTonquill& f) { AddLines(f.LineBase, 2); });
    Letter("LetterB");
    EXPECT_EQ(frm.ChordSymbol.UBound(), 0) << "lesson 8 has no step";
}

}  // namespace

}  // namespace name_palettes_test
