// Lesson 23: the given keys the generator lays out, and the checker's
// verdicts on answers standing where the palette puts them.
#include <QSet>
#include <gtest/gtest.h>

#include "common/state.h"
#include "lessons/scales/key_name_answers.h"
#include "players/player_file.h"
#include "theory/data_files.h"

namespace relative_key_test {

using namespace tq;

namespace {

struct RelativeKeyTest : tqtest::KeyNameLessonTest {
    int Put(int line, int keyScale, int scaleMode, int forced = 0) {
        return KeyNameLessonTest::Put(frm.ChordRoman, line, keyScale, scaleMode, forced);
    }
    int Name(int keyScale, int scaleMode) { return KeyNameLessonTest::Name(frm.ChordRoman, keyScale, scaleMode); }
    int Given(int a) { return frm.ChordSymbol(a).KeyScale; }
};

}  // namespace

TEST_F(RelativeKeyTest, TwentyFourGivenKeysInTheExercisesMode) {
    Open(23, Mode::Practice);
    EXPECT_EQ(frm.FramePointer(), frmTonquill::kPointerCross);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "23. Name the relative key for each.");
    for (auto [counter, givenMode] : {std::pair{2, 0}, std::pair{3, 1}, std::pair{7, 1}}) {
        Generate(counter);
        EXPECT_EQ(frm.ChordSymbol.UBound(), 24);
        EXPECT_EQ(frm.ChordRoman(0).ScaleMode, 1 - givenMode) << counter;
        QSet<int> drawn;
        for (int i = 1; i <= 24; ++i) {
            const double across = ((i - 1) % 3) * 3500.0, down = ((i - 1) / 3) * 500.0;
            EXPECT_EQ(frm.ChordSymbol(i).ScaleMode, givenMode) << counter;
            EXPECT_DOUBLE_EQ(frm.ChordSymbol(i).Left, 345 + across) << i;
            EXPECT_DOUBLE_EQ(frm.ChordSymbol(i).Top, 435 + down) << i;
            EXPECT_DOUBLE_EQ(frm.LineBase(i).X1, 1830 + across) << i;
            EXPECT_DOUBLE_EQ(frm.LineBase(i).X2, 3045 + across) << i;
            EXPECT_DOUBLE_EQ(frm.LineBase(i).Y1, 810 + down) << i;
            drawn.insert(Given(i));
        }
        for (int k : drawn) EXPECT_TRUE(k >= -4 && k <= 4) << k;
    }
}

TEST_F(RelativeKeyTest, TheRelativeKeyIsTheSameSignatureInTheOtherMode) {
    Open(23, Mode::Test);
    // Exercise 1, major keys given: answers on lines 1-21 right.
    for (int a = 1; a <= 21; ++a) Put(a, Given(a), 1);
    Put(22, Given(22), 0);                     // the given key again, in its own mode
    Put(23, Given(23) == 4 ? 3 : Given(23) + 1, 1);  // a minor key of another signature
    // Laid over the right answer on line 21, in front: it answers the line.
    const int stacked = Put(21, Given(21) == 4 ? 3 : Given(21) + 1, 1);
    PressStop();
    // 20 right: 83.3334, shown 83.
    EXPECT_EQ(Score(), "83%");
    EXPECT_EQ(g.LessonAverage[23], 83);
    for (int a = 1; a <= 20; ++a) ExpectUnmarked(frm.ChordSymbol(a));
    ExpectMarked(frm.ChordSymbol(21), "Incorrect relation.");
    ExpectMarked(frm.ChordSymbol(22), "Incorrect relation.");
    ExpectMarked(frm.ChordSymbol(23), "Incorrect relation.");
    ExpectMarked(frm.ChordSymbol(24), "Missing relation.");
    ExpectUnmarked(frm.ChordRoman(stacked));  // answers are never marked
}

TEST_F(RelativeKeyTest, AMarkTheRelativesTonicDoesNotTakeIsWrong) {
    Open(23, Mode::Practice);
    frm.ChordSymbol(1).KeyScale = 3;  // A major: f sharp minor
    frm.ChordSymbol(2).KeyScale = 0;  // C major: a minor
    Put(1, 3, 1, 1);
    Put(2, 0, 1, 1);  // "a sharp minor"
    PressStop();
    ExpectUnmarked(frm.ChordSymbol(1));
    ExpectMarked(frm.ChordSymbol(2), "Incorrect relation.");
}

TEST_F(RelativeKeyTest, NoAnswersMarkEveryGivenKeyMissing) {
    Open(23, Mode::Practice);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int a = 1; a <= 24; ++a) ExpectMarked(frm.ChordSymbol(a), "Missing relation.");
}

// ---- The student's way: the palettes' buttons and the key names' handlers.

TEST_F(RelativeKeyTest, ExerciseTwoNamedThroughThePalettesIsAveragedUncut) {
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), "begin\r\nname=Ann\r\nlesson23=L3S0M0Q0\r\nend\r\n"));
    Open(23, Mode::Test);
    for (int a = 1; a <= 24; ++a) ASSERT_EQ(frm.ChordSymbol(a).ScaleMode, 1);  // minor keys given
    // The relative majors of the first 22 given keys, as the student names them.
    for (int a = 1; a <= 22; ++a) {
        const int i = Name(Given(a), 0);
        ASSERT_GT(i, 0);
        EXPECT_DOUBLE_EQ(frm.ChordRoman(i).Left, frm.LineBase(a).X1) << a;
        EXPECT_DOUBLE_EQ(frm.ChordRoman(i).Top, frm.LineBase(a).Y1 - 390) << a;
    }
    PressStop();
    // 22 x 4.16667 = 91.66674: shown 91, averaged 92.
    EXPECT_EQ(Score(), "91%");
    EXPECT_EQ(g.LessonAverage[23], 92);
    for (int a = 1; a <= 22; ++a) ExpectUnmarked(frm.ChordSymbol(a));
    ExpectMarked(frm.ChordSymbol(23), "Missing relation.");
    ExpectMarked(frm.ChordSymbol(24), "Missing relation.");
    // Above the upper bound on the last exercise: the lesson is finished
    // and starts again.
    EXPECT_EQ(modal().messages.back().prompt, "Congratulations, You Did It!");
    EXPECT_EQ(SavedLine(23), "L2S92M2Q1");

    // The given minor key named again on line 23 answers nothing.
    Name(Given(23), 1);
    PressStop();
    ExpectMarked(frm.ChordSymbol(23), "Incorrect relation.");
    ExpectMarked(frm.ChordSymbol(24), "Missing relation.");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 91%");
    EXPECT_EQ(Score(), "91%");
}

}  // namespace relative_key_test
