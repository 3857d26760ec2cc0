// The check that no later chord of a group repeats a chord's arrangement:
// the groups of lessons 73 (segments 2-5) and 55 (2-4 and 5-7), heights
// against accidentals, empty and over-full chords.
#include <gtest/gtest.h>

#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lessons/triads/chords_differ.h"
#include "shell/frm_tonquill.h"

namespace chords_differ_test {

using namespace tq;

namespace {

struct ChordsDifferTest : testing::Test {
    frmTonquill frm;

    // A chord on segment s: one note in use at each Top.
    std::vector<int> Write(int s, const std::vector<double>& tops, int accidental = 0) {
        std::vector<int> notes;
        for (double top : tops) {
            const int i = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
            g.SymbolInUse(i, kNoteColumn) = true;
            Note& note = frm.NoteSymbol.Load(i);
            note.Top = top;
            note.Tag = QString::number(s);
            note.AccidentalName = accidental;
            notes.push_back(i);
        }
        return notes;
    }

    void ExpectRed(const std::vector<int>& notes, bool red) {
        for (int i : notes) {
            EXPECT_EQ(frm.NoteSymbol(i).ForeColor, red ? ErrorColor : vbBlack) << i;
            EXPECT_EQ(frm.NoteSymbol(i).ToolTipText.v(), red ? kIncorrectNotes : QString()) << i;
        }
    }
};

const std::vector<double> kRoot = {420, 570, 495, 345};   // written out of order
const std::vector<double> kFirst = {570, 495, 420, 270};
const std::vector<double> kTriad = {570, 495, 420};

}  // namespace

TEST_F(ChordsDifferTest, ALaterChordOfTheGroupAtTheSameHeightsRepeats) {
    // Lesson 73: segments 2 and 4 alike, 3 another position.
    const std::vector<int> two = Write(2, kRoot);
    const std::vector<int> three = Write(3, kFirst);
    const std::vector<int> four = Write(4, {345, 420, 495, 570});
    int repeat = -1;
    EXPECT_FALSE(CheckChordsDiffer(2, frm.NoteSymbol, 4, repeat));
    EXPECT_EQ(repeat, 4);
    ExpectRed(four, true);
    ExpectRed(two, false);
    ExpectRed(three, false);
    repeat = -1;
    EXPECT_TRUE(CheckChordsDiffer(3, frm.NoteSymbol, 4, repeat));
    EXPECT_EQ(repeat, -1);
    // The last chord of a group has nothing after it.
    EXPECT_TRUE(CheckChordsDiffer(5, frm.NoteSymbol, 4, repeat));
    EXPECT_EQ(repeat, -1);
}

TEST_F(ChordsDifferTest, SegmentsFourAndFiveAlikeReportFive) {
    Write(4, kFirst);
    const std::vector<int> five = Write(5, kFirst);
    int repeat = 0;
    EXPECT_FALSE(CheckChordsDiffer(4, frm.NoteSymbol, 4, repeat));
    EXPECT_EQ(repeat, 5);
    ExpectRed(five, true);
}

TEST_F(ChordsDifferTest, OnlyChordsOfOneGroupAreCompared) {
    // Lesson 55: 2-4 and 5-7.
    Write(3, kTriad);
    const std::vector<int> six = Write(6, kTriad);
    int repeat = 0;
    EXPECT_TRUE(CheckChordsDiffer(3, frm.NoteSymbol, 3, repeat));
    ExpectRed(six, false);
    Write(5, {600, 525, 450});
    const std::vector<int> seven = Write(7, {450, 525, 600});
    EXPECT_FALSE(CheckChordsDiffer(5, frm.NoteSymbol, 3, repeat));
    EXPECT_EQ(repeat, 7);
    ExpectRed(seven, true);
}

TEST_F(ChordsDifferTest, HeightsCountAndAccidentalsDoNot) {
    Write(2, kRoot);
    const std::vector<int> sharp = Write(3, kRoot, 1);
    int repeat = 0;
    EXPECT_FALSE(CheckChordsDiffer(2, frm.NoteSymbol, 4, repeat));
    EXPECT_EQ(repeat, 3);
    ExpectRed(sharp, true);
}

TEST_F(ChordsDifferTest, EmptyAndOverFullChordsRepeatNothing) {
    // A later chord without notes, and one of five notes whose first four
    // stand where the compared chord stands: neither repeats it.
    const std::vector<int> two = Write(2, kRoot);
    std::vector<double> five = kRoot;
    five.push_back(195);
    const std::vector<int> over = Write(4, five);
    int repeat = 0;
    EXPECT_TRUE(CheckChordsDiffer(2, frm.NoteSymbol, 4, repeat));
    EXPECT_EQ(repeat, 0);
    ExpectRed(over, false);
    // The over-full chord fails its own call.
    EXPECT_FALSE(CheckChordsDiffer(4, frm.NoteSymbol, 4, repeat));
    EXPECT_EQ(repeat, 0);
    ExpectRed(two, false);
}

}  // namespace chords_differ_test
