// Lesson 23: the given keys the generator lays out, and the checker's
// verdicts on answers standing where the palette puts them.
#include <QSet>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_windows.h"
#include "players/player_file.h"
#include "support/lesson_fixture.h"
#include "theory/data_files.h"
#include "theory/key_signature.h"

using namespace tq;

namespace {

struct RelativeKeyTest : tqtest::LessonTest {
    void Generate(int counter) {
        frm.nExerciseCounter = counter;
        Lessons()[g.nLesson].generate(frm);
    }
    // An answer on line `line`, as the letter-names palette adds one.
    int Put(int line, int keyScale, int scaleMode, int forced = 0) {
        const int i = FreeSymbolIndex(frm.ChordRoman, kKeyNameColumn);
        MusicKey& k = frm.ChordRoman.Load(i);
        g.SymbolInUse(i, kKeyNameColumn) = true;
        k.KeyScale = keyScale;
        k.ScaleMode = scaleMode;
        k.ForcedAccidental = forced;
        k.Left = frm.LineBase(line).X1;
        k.Top = frm.LineBase(line).Y1 - 390;
        k.Visible = true;
        return i;
    }
    int Given(int a) { return frm.ChordSymbol(a).KeyScale; }

    // A real click on the button of a shown palette.
    void ClickPalette(PaletteId id, const char* key) {
        PaletteWindow* palette = ShownPalette(id);
        ASSERT_NE(palette, nullptr);
        PaletteToolbar& t = *palette->Toolbar();
        const int n = t.IndexOf(key);
        ASSERT_GT(n, 0) << key;
        QTest::mouseClick(&t, Qt::LeftButton, {}, t.ButtonRect(n).center());
    }
    // Names the key `keyScale` in `mode` as the student does; returns the
    // answer's index.
    int Name(int keyScale, int mode) {
        static const char* const kLetters[] = {"", "LetterC", "LetterD", "LetterE", "LetterF",
                                               "LetterG", "LetterA", "LetterB"};
        const std::vector<int> before = InUseIndexes(frm.ChordRoman, kKeyNameColumn);
        ClickPalette(PaletteId::LetterNames, mode == 0 ? "Major" : "Minor");
        const int tonic = mode == 0 ? MajorTonicLetter(keyScale) : MinorTonicLetter(keyScale);
        ClickPalette(PaletteId::LetterNames, kLetters[tonic]);
        int added = 0;
        for (int i : InUseIndexes(frm.ChordRoman, kKeyNameColumn))
            if (std::find(before.begin(), before.end(), i) == before.end()) added = i;
        EXPECT_GT(added, 0) << "no key name was added";
        if (added == 0) return 0;
        if (const int sign = KeySignatureAccidental(tonic, keyScale)) {
            ClickPalette(PaletteId::Accidentals, sign == 1 ? "Sharp" : "Flat");
            Click(frm.ChordRoman(added), 20, 20);
        }
        EXPECT_EQ(frm.ChordRoman(added).KeyScale, keyScale);
        return added;
    }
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
    const int stacked = Put(21, Given(21) == 4 ? 3 : Given(21) + 1, 1);  // after the right answer on line 21
    PressStop();
    // 21 right: 87.50007, shown 87 and averaged uncut.
    EXPECT_EQ(Score(), "87%");
    EXPECT_EQ(g.LessonAverage[23], 88);
    for (int a = 1; a <= 21; ++a) ExpectUnmarked(frm.ChordSymbol(a));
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
