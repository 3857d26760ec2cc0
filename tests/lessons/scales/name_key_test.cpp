// Lessons 9 and 11: the exercises the generator lays out, and the checker's
// verdicts on key names standing where the palette puts them.
#include <QSet>
#include <array>
#include <vector>
#include <gtest/gtest.h>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/scales/key_name_answers.h"
#include "lessons/scales/key_name_check.h"
#include "players/player_file.h"
#include "support/golden.h"
#include "theory/data_files.h"

namespace name_key_test {

using namespace tq;

namespace {

struct NameKeyTest : tqtest::KeyNameLessonTest {
    int Put(int line, int keyScale, int scaleMode, int forced = 0, double dx = 0) {
        return KeyNameLessonTest::Put(frm.ChordSymbol, line, keyScale, scaleMode, forced, dx);
    }
    int Name(int keyScale, int scaleMode) { return KeyNameLessonTest::Name(frm.ChordSymbol, keyScale, scaleMode); }
    // The right answer for line p in the mode `mode`.
    int PutRight(int p, int mode) { return Put(p, frm.KeySign(p).KeyNewMajor, mode); }
    void ExpectLineMissing(int p, bool missing) {
        for (Control* c : std::initializer_list<Control*>{&frm.KeySign(p), &frm.ClefSymbol(p), &frm.StaffLines(p)}) {
            if (missing)
                ExpectMarked(*c, "Missing key name.");
            else
                ExpectUnmarked(*c);
        }
    }
};

}  // namespace

TEST_F(NameKeyTest, EachExerciseAsksItsModeInItsClefOnSixteenStaves) {
    Open(11, Mode::Practice);
    struct Exercise {
        int counter;
        const char* instruction;
        int clef;
    } exercises[] = {
        {2, "11. Name the Major key for each key signature.", clefTreble},
        {3, "11. Name the Major key for each key signature.", clefBass},
        {4, "11. Name the Minor key for each key signature.", clefTreble},
        {5, "11. Name the Minor key for each key signature.", clefBass},
        // Counters no exercise has still give one exercise, by the same rule.
        {0, "11. Name the Major key for each key signature.", clefTreble},
        {-1, "11. Name the Major key for each key signature.", clefBass},
        {9, "11. Name the Minor key for each key signature.", clefBass},
    };
    for (const Exercise& e : exercises) {
        Generate(e.counter);
        EXPECT_EQ((*frm.lblLessonName)->toPlainText(), e.instruction) << e.counter;
        EXPECT_EQ(frm.StaffLines.UBound(), 16);
        EXPECT_FALSE(frm.StaffLines.IsLoaded(17));
        const bool bass = e.clef == clefBass;
        for (int i : {1, 8, 9, 16}) {
            const double across = ((i - 1) % 8) * 1715.0, down = (i > 8) * 2000.0;
            EXPECT_DOUBLE_EQ(frm.StaffLines(i).Left, 540 + across) << i;
            EXPECT_DOUBLE_EQ(frm.StaffLines(i).Top, 165 + down) << i;
            EXPECT_EQ(frm.ClefSymbol(i).Clef, e.clef) << e.counter;
            EXPECT_DOUBLE_EQ(frm.ClefSymbol(i).Left, 645 + across);
            EXPECT_DOUBLE_EQ(frm.ClefSymbol(i).Top, 270 + down - (bass ? 290 : 0));
            EXPECT_DOUBLE_EQ(frm.KeySign(i).Left, 1080 + across);
            EXPECT_DOUBLE_EQ(frm.KeySign(i).Top, 270 + down + (bass ? 150 : 0));
            EXPECT_EQ(frm.KeySign(i).KeySignatureMode, 1);
            EXPECT_DOUBLE_EQ(frm.LineBase(i).X1, 765 + across);
            EXPECT_DOUBLE_EQ(frm.LineBase(i).X2, 1925 + across);
            EXPECT_DOUBLE_EQ(frm.LineBase(i).Y1, 1800 + down);
            EXPECT_TRUE(frm.StaffLines(i).Visible && frm.ClefSymbol(i).Visible && frm.KeySign(i).Visible &&
                        frm.LineBase(i).Visible);
        }
    }
}

TEST_F(NameKeyTest, KeysAreDrawnOverTheLessonsWholeRange) {
    for (auto [lesson, widest] : {std::pair{9, 4}, std::pair{11, 7}}) {
        Open(lesson, Mode::Practice);
        QSet<int> drawn;
        for (int n = 0; n < 12; ++n) {
            Generate(2);
            for (int i = 1; i <= 16; ++i) drawn.insert(frm.KeySign(i).KeyNewMajor);
        }
        QSet<int> all;
        for (int k = -widest; k <= widest; ++k) all.insert(k);
        EXPECT_EQ(drawn, all) << lesson;
    }
}

TEST_F(NameKeyTest, EachLineEarnsOnceForTheKeyOfItsSignatureInTheModeAsked) {
    Open(9, Mode::Practice);  // exercise 1: major, treble
    const int sig5 = frm.KeySign(5).KeyNewMajor;
    // Lines 1-10 right; line 11 a minor name; line 12 a key one sign off;
    // line 13 two names, the one put last in front of the other; line 14 a
    // name a twip beside it; lines 15 and 16 empty.
    for (int p = 1; p <= 10; ++p) PutRight(p, 0);
    const int minor = PutRight(11, 1);
    const int off = Put(12, frm.KeySign(12).KeyNewMajor == 4 ? 3 : frm.KeySign(12).KeyNewMajor + 1, 0);
    const int first = PutRight(13, 0);
    const int second = PutRight(13, 0);
    const int beside = PutRight(14, 0);
    frm.ChordSymbol(beside).Left = frm.ChordSymbol(beside).Left + 1;
    PressStop();

    // 11 lines right: 68.75, kept as 68.
    EXPECT_EQ(Score(), "68%");
    EXPECT_DOUBLE_EQ(frm.ExerciseScore, 68);
    for (int p = 1; p <= 10; ++p) ExpectUnmarked(frm.ChordSymbol(p));
    ExpectMarked(frm.ChordSymbol(minor), "Incorrect key mode.");
    ExpectMarked(frm.ChordSymbol(off), "Incorrect key name.");
    ExpectMarked(frm.ChordSymbol(first), "Incorrect key name.");  // behind: a second answer
    ExpectUnmarked(frm.ChordSymbol(second));
    ExpectUnmarked(frm.ChordSymbol(beside));  // right key and mode, on no line: not judged
    for (int p = 1; p <= 13; ++p) ExpectLineMissing(p, false);
    for (int p : {14, 15, 16}) ExpectLineMissing(p, true);
    EXPECT_EQ(frm.KeySign(5).KeyNewMajor, sig5);  // grading changes no given key
}

TEST_F(NameKeyTest, AModeErrorOutranksAWrongKeyAndAMarkMustFitTheTonic) {
    Open(11, Mode::Practice);
    Generate(4);  // minor asked
    frm.KeySign(1).KeyNewMajor = 2;
    frm.KeySign(2).KeyNewMajor = 1;
    frm.KeySign(3).KeyNewMajor = 5;
    const int wrongBoth = Put(1, 3, 0);    // A major under two sharps
    const int sharpE = Put(2, 1, 1, 1);    // "e sharp minor" under one sharp
    const int gSharp = Put(3, 5, 1, 1);    // g sharp minor under five sharps
    PressStop();
    ExpectMarked(frm.ChordSymbol(wrongBoth), "Incorrect key mode.");
    ExpectMarked(frm.ChordSymbol(sharpE), "Incorrect key name.");
    ExpectUnmarked(frm.ChordSymbol(gSharp));
    EXPECT_EQ(frm.lblScore->Caption.v(), "6%");
}

TEST_F(NameKeyTest, ARegradingJudgesEveryLineAfresh) {
    Open(9, Mode::Practice);
    const int wrong = Put(1, frm.KeySign(1).KeyNewMajor, 1);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    ExpectMarked(frm.ChordSymbol(wrong), "Incorrect key mode.");
    ExpectLineMissing(2, true);

    // The student mends line 1 and answers line 2, then presses Stop again.
    frm.ChordSymbol(wrong).ScaleMode = 0;
    PutRight(2, 0);
    PressStop();
    ExpectUnmarked(frm.ChordSymbol(wrong));
    ExpectLineMissing(2, false);
    ExpectLineMissing(3, true);
    EXPECT_EQ(Score(), "0%");  // the first grading's score stays shown
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 12%");
}

TEST_F(NameKeyTest, NothingAnsweredMarksEveryLineMissing) {
    Open(11, Mode::Test);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int p = 1; p <= 16; ++p) ExpectLineMissing(p, true);
    EXPECT_EQ(SavedLine(11), "L2S0M1Q1");
}

// ---- The student's way: the palettes' buttons and the key names' handlers.

namespace {

using NameKeyByPalette = NameKeyTest;

}  // namespace

TEST_F(NameKeyByPalette, EveryKeyNamedRightScoresFullMarksAndTestModeSavesIt) {
    Open(11, Mode::Test);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "11. Name the Major key for each key signature.");
    for (int p = 1; p <= 16; ++p) {
        const int i = Name(frm.KeySign(p).KeyNewMajor, 0);
        ASSERT_GT(i, 0);
        EXPECT_DOUBLE_EQ(frm.ChordSymbol(i).Left, frm.LineBase(p).X1) << p;
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int p = 1; p <= 16; ++p) {
        ExpectUnmarked(frm.ChordSymbol(p));
        ExpectLineMissing(p, false);
    }
    EXPECT_EQ(SavedLine(11), "L3S100M1Q1");
}

TEST_F(NameKeyByPalette, PracticeModeSavesNothing) {
    QString before;
    ASSERT_TRUE(ReadEncodedFile(PlayerFilePath(), before));
    Open(9, Mode::Practice);
    for (int p = 1; p <= 16; ++p) Name(frm.KeySign(p).KeyNewMajor, 0);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    QString after;
    ASSERT_TRUE(ReadEncodedFile(PlayerFilePath(), after));
    EXPECT_EQ(after, before);
}

TEST_F(NameKeyByPalette, ElevenRightTwoWrongKeysAModeErrorAndTwoEmptyLinesGiveSixtyEight) {
    Open(11, Mode::Test);
    for (int p = 1; p <= 11; ++p) Name(frm.KeySign(p).KeyNewMajor, 0);
    // Two keys a fifth off the signature, and E minor.
    for (int p : {12, 13}) {
        const int key = frm.KeySign(p).KeyNewMajor;
        Name(key == 7 ? 6 : key + 1, 0);
    }
    const int eMinor = Name(1, 1);
    PressStop();
    EXPECT_EQ(Score(), "68%");
    EXPECT_EQ(g.LessonAverage[11], 68);  // 68.75 cut before it is averaged
    for (int p = 1; p <= 11; ++p) ExpectUnmarked(frm.ChordSymbol(p));
    ExpectMarked(frm.ChordSymbol(12), "Incorrect key name.");
    ExpectMarked(frm.ChordSymbol(13), "Incorrect key name.");
    ExpectMarked(frm.ChordSymbol(eMinor), "Incorrect key mode.");
    for (int p = 1; p <= 14; ++p) ExpectLineMissing(p, false);
    ExpectLineMissing(15, true);
    ExpectLineMissing(16, true);
    EXPECT_EQ(SavedLine(11), "L2S68M1Q1");
}

// A key name dropped on a staff whose line holds one takes its place, and
// the name that stood there goes where the dropped one was picked up: a
// new name from the palette leaves the next free line to it; one dragged
// from another answered line changes places with it; dragged back, both
// are as they were. Each line shows one name, and Stop judges the ones
// shown.
TEST_F(NameKeyByPalette, AKeyNameDroppedOnAnAnsweredStaffTakesItsPlace) {
    Open(9, Mode::Practice);  // exercise 1: major
    // Lines 1-3 answered right (where the palette puts a name), line 4 by
    // the palette with a plain key that is not line 2's.
    for (int p = 1; p <= 3; ++p) PutRight(p, 0);
    const int key2 = frm.KeySign(2).KeyNewMajor;
    const int key4 = frm.KeySign(4).KeyNewMajor;
    const int wrong = Name(key2 == 0 ? 1 : 0, 0);
    const double height = frm.ChordSymbol(0).Height;
    auto onLine = [&](int p) {
        std::vector<int> names;
        for (int i : tqtest::LoadedInUse(frm.ChordSymbol, kKeyNameColumn))
            if (KeyNameStandsOn(frm.ChordSymbol(i), height, frm.LineBase(p))) names.push_back(i);
        return names;
    };
    ASSERT_EQ(onLine(4), std::vector<int>{wrong});
    auto dropOnStaff = [&](int name, int p) {
        const Staff& s = frm.StaffLines(p);
        Drag(frm.ChordSymbol(name), s.Left + s.Width / 2, s.Top + s.Height / 2);
    };
    struct Drop {
        const char* what;
        int name, staff;
        std::array<int, 5> shown;  // the name then on lines 1..4 (0: none)
    };
    const Drop drops[] = {
        {"a new name onto an answered staff", wrong, 2, {0, 1, wrong, 3, 2}},
        {"from one answered staff onto another", 2, 1, {0, 2, wrong, 3, 1}},
        {"and back", 2, 4, {0, 1, wrong, 3, 2}},
        {"onto an empty staff", 3, 5, {0, 1, wrong, 0, 2}},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.what);
        dropOnStaff(d.name, d.staff);
        for (int p = 1; p <= 4; ++p) {
            const int expected = d.shown[static_cast<size_t>(p)];
            EXPECT_EQ(onLine(p), expected ? std::vector<int>{expected} : std::vector<int>{}) << "line " << p;
        }
    }
    EXPECT_EQ(onLine(5), std::vector<int>{3});

    PressStop();
    // Line 2 shows the wrong name, line 4 line 2's key, line 5 line 3's.
    ExpectUnmarked(frm.ChordSymbol(1));
    ExpectMarked(frm.ChordSymbol(wrong), "Incorrect key name.");
    if (key4 == key2)
        ExpectUnmarked(frm.ChordSymbol(2));
    else
        ExpectMarked(frm.ChordSymbol(2), "Incorrect key name.");
    if (frm.KeySign(5).KeyNewMajor == frm.KeySign(3).KeyNewMajor)
        ExpectUnmarked(frm.ChordSymbol(3));
    else
        ExpectMarked(frm.ChordSymbol(3), "Incorrect key name.");
    ExpectLineMissing(3, true);
    for (int p : {1, 2, 4, 5}) ExpectLineMissing(p, false);
}

TEST_F(NameKeyByPalette, TheLastExerciseFinishesTheLessonAndStartsItAgain) {
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), "begin\r\nname=Ann\r\nlesson9=L5S0M0Q0\r\nend\r\n"));
    Open(9, Mode::Test);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "9. Name the Minor key for each key signature.");
    EXPECT_EQ(frm.ClefSymbol(1).Clef, clefBass);
    for (int p = 1; p <= 16; ++p) Name(frm.KeySign(p).KeyNewMajor, 1);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    EXPECT_EQ(modal().messages.back().prompt, "Congratulations, You Did It!");
    EXPECT_EQ(frm.nExerciseCounter, 2);
    EXPECT_EQ(SavedLine(9), "L2S100M4Q1");
}

TEST_F(NameKeyByPalette, ExerciseTwoWithAFlatASharpAndAWrongNameLooksAsDrawn) {
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), "begin\r\nname=Ann\r\nlesson11=L3S0M0Q0\r\nend\r\n"));
    Open(11, Mode::Practice);
    // Three lines answered: a flat key, a sharp key and a wrong one.
    frm.KeySign(1).KeyNewMajor = -3;
    frm.KeySign(2).KeyNewMajor = 6;
    Name(-3, 0);
    Name(6, 0);
    Name(0, 0);
    PressStop();
    for (Control* c : std::initializer_list<Control*>{frm.lvwLesson, frm.lblPlayer, frm.lblPlayerName, frm.cmdStart,
                                                      frm.cmdHelp, frm.fraLevels})
        EXPECT_FALSE(c->isVisible());
    QImage img(15400 / 15, 4200 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/scales/golden", "lesson11_exercise2");
}

}  // namespace name_key_test
