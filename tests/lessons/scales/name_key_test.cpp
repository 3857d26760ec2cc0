// Lessons 9 and 11: the exercises the generator lays out, and the checker's
// verdicts on key names standing where the palette puts them.
#include <QSet>
#include <gtest/gtest.h>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/values.h"
#include "common/state.h"
#include "support/lesson_fixture.h"

using namespace tq;

namespace {

struct NameKeyTest : tqtest::LessonTest {
    // Lays out the exercise of `counter` in the lesson open.
    void Generate(int counter) {
        frm.nExerciseCounter = counter;
        Lessons()[g.nLesson].generate(frm);
    }
    // A key name on answer line `line` (or `dx` twips beside it), as the
    // letter-names palette adds one; returns its index.
    int Put(int line, int keyScale, int scaleMode, int forced = 0, double dx = 0) {
        const int i = FreeSymbolIndex(frm.ChordSymbol, kKeyNameColumn);
        MusicKey& k = frm.ChordSymbol.Load(i);
        g.SymbolInUse(i, kKeyNameColumn) = true;
        k.KeyScale = keyScale;
        k.ScaleMode = scaleMode;
        k.ForcedAccidental = forced;
        k.Left = frm.LineBase(line).X1 + dx;
        k.Top = frm.LineBase(line).Y1 - frm.ChordSymbol(0).Height - 15;
        k.Visible = true;
        return i;
    }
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
            EXPECT_DOUBLE_EQ(frm.KeySign(i).Left, 1110 + across);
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
    // line 13 two names, the first right; line 14 a name a twip beside it;
    // lines 15 and 16 empty.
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
    ExpectUnmarked(frm.ChordSymbol(first));
    ExpectMarked(frm.ChordSymbol(second), "Incorrect key name.");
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
