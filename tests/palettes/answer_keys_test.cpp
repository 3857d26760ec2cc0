// Key names and numerals put at once on the first free answer line, over the
// whole line array or one column of a grid of lines.
#include <gtest/gtest.h>

#include "common/state.h"
#include "palettes/answer_keys.h"
#include "shell/frm_tonquill.h"
#include "support/fakes.h"

namespace answer_keys_test {

using namespace tq;

namespace {

// Checks the functions that put a key name or numeral on an answer line in a single call. The
// fixture holds a form whose key arrays start with only element 0, the template. Each test loads
// lines, calls an adder and reads back the new element's position, its key or numeral, and its
// flag in the global g.SymbolInUse table. A placement needs both a line free in the given column
// and an unused slot in the array, and either one can run out first.
struct AnswerKeys : testing::Test {
    frmTonquill frm;

    AnswerKeys() {
        // Expected tops follow from these template heights plus a gap of 15: on a line at Y1 3000
        // a key name has its top at 3000 - 285 - 15 = 2700, a numeral at 3000 - 315 - 15 = 2670.
        frm.ChordSymbol(0).Height = 285;
        frm.ChordRoman(0).Height = 315;
    }
    void AddLines(ControlArray<Line>& lines, int count, double x1 = 1000, double y1 = 3000) {
        for (int i = 1; i <= count; ++i) lines.Load(i).SetEnds(x1, y1 + 500 * (i - 1), x1 + 1500, y1 + 500 * (i - 1));
    }
    void Erase(ControlArray<MusicKey>& keys, int i, int column) {
        // A slot's state has two parts, the loaded control and its flag. The flag is kept per
        // column, so column must be the one the key was added under.
        keys.Unload(i);
        g.SymbolInUse(i, column) = false;
        tqtest::FlushDeletes();
    }
    // The line a key stands on by the adders' rule; 0 when none.
    int LineOf(const MusicKey& key, const ControlArray<Line>& lines, double offset = 0) {
        // The match is exact, so a key moved by one twip stands on no line. The fixed 285 fits
        // ChordSymbol but not the taller ChordRoman.
        for (int i = 1; i <= lines.UBound(); ++i)
            if (key.Left == lines(i).X1 + offset && key.Top == lines(i).Y1 - 285 - 15) return i;
        return 0;
    }
};

TEST_F(AnswerKeys, EachLetterGivesItsMajorOrMinorKey) {
    // Sharps count as positive and flats as negative, with letter 1 being C: A is 3 in major and 0
    // in minor. Each minor entry is the major one less 3.
    const int major[] = {0, 2, 4, -1, 1, 3, 5};
    const int minor[] = {-3, -1, 1, -4, -2, 0, 2};
    AddLines(frm.LineBase, 14);
    for (int mode : {0, 1}) {
        // The mode is read from the template, not passed as an argument. The major pass fills
        // slots 1 to 7 and the minor pass 8 to 14, hence the 7 + letter below.
        frm.ChordSymbol(0).ScaleMode = mode;
        for (int letter = 1; letter <= 7; ++letter) AddKeyName(frm.ChordSymbol, frm.LineBase, letter);
    }
    ASSERT_EQ(frm.ChordSymbol.UBound(), 14);
    for (int letter = 1; letter <= 7; ++letter) {
        EXPECT_EQ(frm.ChordSymbol(letter).KeyScale, major[letter - 1]) << letter;
        EXPECT_EQ(frm.ChordSymbol(letter).ScaleMode, 0);
        EXPECT_EQ(frm.ChordSymbol(7 + letter).KeyScale, minor[letter - 1]) << letter;
        EXPECT_EQ(frm.ChordSymbol(7 + letter).ScaleMode, 1);
    }
    // Any mode other than 0 reads as minor; a letter above 7 keeps the template's key.
    EXPECT_EQ(KeyOfLetter(6, 5, 99), 0);
    EXPECT_EQ(KeyOfLetter(8, 0, 99), 99);
}

TEST_F(AnswerKeys, KeyNamesFillTheLinesThenStopAndRefillTheLowestEmptied) {
    AddLines(frm.LineBase, 3);
    AddKeyName(frm.ChordSymbol, frm.LineBase, 0);
    EXPECT_EQ(frm.ChordSymbol.UBound(), 0) << "letter index 0 adds nothing";
    for (int press = 1; press <= 4; ++press) AddKeyName(frm.ChordSymbol, frm.LineBase, 2);
    ASSERT_EQ(frm.ChordSymbol.UBound(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(LineOf(frm.ChordSymbol(i), frm.LineBase), i);
        EXPECT_TRUE(frm.ChordSymbol(i).Visible);
        EXPECT_TRUE(g.SymbolInUse(i, 1));
    }
    Erase(frm.ChordSymbol, 2, 1);
    frm.ChordSymbol(3).Top = frm.ChordSymbol(3).Top - 1;  // moved off line 3
    AddKeyName(frm.ChordSymbol, frm.LineBase, 5, 0, 4);    // another column: lines are free there
    EXPECT_EQ(LineOf(frm.ChordSymbol(2), frm.LineBase), 1);
    EXPECT_TRUE(g.SymbolInUse(2, 4));
    frm.ChordSymbol.Unload(2);
    g.SymbolInUse(2, 4) = false;
    tqtest::FlushDeletes();
    AddKeyName(frm.ChordSymbol, frm.LineBase, 5);
    EXPECT_EQ(LineOf(frm.ChordSymbol(2), frm.LineBase), 2);
    // Line 3 is empty, but slots 1-3 are all in use again.
    AddKeyName(frm.ChordSymbol, frm.LineBase, 5);
    EXPECT_EQ(frm.ChordSymbol.UBound(), 3);
}

// Lesson 49: three columns of ten lines; the second column is lines 11-20.
TEST_F(AnswerKeys, TheExFormFillsOnlyItsColumn) {
    AddLines(frm.LineBase, 30);
    // After the letter come the offset from the line's start, the lines per grid column, the grid
    // column and the SymbolInUse column. The eleventh press finds all ten lines taken and adds
    // nothing.
    for (int press = 1; press <= 11; ++press) AddKeyNameEx(frm.ChordSymbol, frm.LineBase, 1, 1000, 10, 2, 1);
    ASSERT_EQ(frm.ChordSymbol.UBound(), 10);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(LineOf(frm.ChordSymbol(i), frm.LineBase, 1000), 10 + i) << i;
    AddKeyNameEx(frm.ChordSymbol, frm.LineBase, 1, 1000, 10, 3, 1);
    EXPECT_EQ(LineOf(frm.ChordSymbol(11), frm.LineBase, 1000), 21);
    // A column beyond the lines, or none, adds nothing.
    AddKeyNameEx(frm.ChordSymbol, frm.LineBase, 1, 1000, 10, 4, 1);
    AddKeyNameEx(frm.ChordSymbol, frm.LineBase, 1, 1000, 10, 0, 1);
    EXPECT_EQ(frm.ChordSymbol.UBound(), 11);
}

// Lesson 52: one candidate line, 50 twips left of its start.
TEST_F(AnswerKeys, ASingleLineColumnTakesOneKeyName) {
    AddLines(frm.lnLeger, 2);
    AddKeyNameEx(frm.ChordSymbol, frm.lnLeger, 3, -50, 1, 1, 3);
    AddKeyNameEx(frm.ChordSymbol, frm.lnLeger, 4, -50, 1, 1, 3);
    ASSERT_EQ(frm.ChordSymbol.UBound(), 1);
    EXPECT_EQ(frm.ChordSymbol(1).Left, frm.lnLeger(1).X1 - 50);
    EXPECT_EQ(frm.ChordSymbol(1).Top, frm.lnLeger(1).Y1 - 300);
    EXPECT_TRUE(g.SymbolInUse(1, 3));
}

TEST_F(AnswerKeys, NumeralsAndDegrees) {
    AddLines(frm.LineBase, 4);
    frm.ChordRoman(0).RomanNumber = 6;
    AddRomanNumberEx(frm.ChordRoman, frm.LineBase, 3, 0, 4, 1);
    AddRomanNumberEx(frm.ChordRoman, frm.LineBase, 8, 0, 4, 1);
    AddRomanNumberEx(frm.ChordRoman, frm.LineBase, 0, 0, 2, 2);
    AddRomanNumberEx(frm.ChordRoman, frm.LineBase, 7, 0, 2, 2);
    ASSERT_EQ(frm.ChordRoman.UBound(), 3);
    EXPECT_EQ(frm.ChordRoman(1).RomanNumber, 3);
    EXPECT_EQ(frm.ChordRoman(2).RomanNumber, 6) << "numeral 8 keeps the template's";
    EXPECT_EQ(frm.ChordRoman(3).RomanNumber, 7);
    EXPECT_EQ(frm.ChordRoman(3).Top, frm.LineBase(3).Y1 - 315 - 15);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(g.SymbolInUse(i, 4));

    AddLines(frm.lnLeger, 2);
    AddDegreeNumeral(frm.ChordSymbol, frm.lnLeger, 7, 2);
    AddDegreeNumeral(frm.ChordSymbol, frm.lnLeger, 0, 2);
    // Both lines already hold a numeral, the one for degree 0 included, so this call adds nothing.
    AddDegreeNumeral(frm.ChordSymbol, frm.lnLeger, 3, 2);
    ASSERT_EQ(frm.ChordSymbol.UBound(), 2);
    EXPECT_EQ(frm.ChordSymbol(1).RomanNumber, 7);
    EXPECT_EQ(frm.ChordSymbol(2).RomanNumber, 0) << "degree 0 still places a numeral";
}

TEST_F(AnswerKeys, NoAnswerLineAddsNothing) {
    AddKeyName(frm.ChordSymbol, frm.LineBase, 1);
    AddKeyNameEx(frm.ChordSymbol, frm.LineBase, 1, 0, 1, 1, 1);
    AddDegreeNumeral(frm.ChordRoman, frm.lnLeger, 1, 2);
    AddRomanNumberEx(frm.ChordRoman, frm.LineBase, 1, 0, 5, 1);
    EXPECT_EQ(frm.ChordSymbol.UBound(), 0);
    EXPECT_EQ(frm.ChordRoman.UBound(), 0);
}

}  // namespace

}  // namespace answer_keys_test
