// Lesson 16: the exercises the generator lays out, and the checker's
// verdicts on key names and technical names placed by the palettes, by
// drags and where the palettes put them.
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/scales/key_name_answers.h"
#include "lessons/scales/technical_names.h"
#include "players/player_file.h"
#include "support/golden.h"
#include "theory/data_files.h"
#include "theory/key_signature.h"

namespace technical_names_test {

using namespace tq;

namespace {

const char* const kDegreeKeys[] = {"", "Tonic", "Super Tonic", "Mediant", "Sub Dominant", "Dominant", "Sub Mediant",
                                   "Leading Tone"};

struct TechnicalNamesTest : tqtest::KeyNameLessonTest {
    int Key(int i) { return frm.KeySign(i).KeyNewMajor; }
    // The degree of item i's note in the major key of its signature.
    int DegreeOf(int i) {
        const int letter = LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(i), frm.StaffLines(i));
        return (letter - MajorTonicLetter(Key(i)) + 7) % 7 + 1;
    }
    int OtherDegree(int i) { return DegreeOf(i) % 7 + 1; }
    // A key name in use on item i's key line, where the palette puts one.
    int PutKey(int i, int keyScale, int scaleMode = 0) { return Put(frm.ChordSymbol, i, keyScale, scaleMode); }
    // A degree in use on item i's degree line, `dy` twips below where the
    // palette puts one.
    int PutDegree(int i, int degree, double dy = 0) {
        const int h = FreeSymbolIndex(frm.ChordRoman, kDegreeNameColumn);
        MusicKey& d = frm.ChordRoman.Load(h);
        g.SymbolInUse(h, kDegreeNameColumn) = true;
        d.RomanNumber = degree;
        d.Left = frm.lnLeger(i).X1;
        d.Top = frm.lnLeger(i).Y1 - frm.ChordRoman(0).Height - 15 + dy;
        d.Visible = true;
        return h;
    }
    // The degree palette's button clicked; the index of the tile it added.
    int ClickDegree(int degree) {
        const std::vector<int> before = InUseIndexes(frm.ChordRoman, kDegreeNameColumn);
        ClickPaletteButton(PaletteId::Tech, kDegreeKeys[degree]);
        for (int h : InUseIndexes(frm.ChordRoman, kDegreeNameColumn))
            if (std::find(before.begin(), before.end(), h) == before.end()) return h;
        ADD_FAILURE() << "no degree was added";
        return 0;
    }
    // Items first..last answered right with the palettes, in order, so each
    // answer lands on its own item's lines.
    void AnswerRight(int first, int last) {
        for (int i = first; i <= last; ++i) {
            Name(frm.ChordSymbol, Key(i), 0);
            const int h = ClickDegree(DegreeOf(i));
            ASSERT_GT(h, 0);
            EXPECT_DOUBLE_EQ(frm.ChordRoman(h).Left, frm.lnLeger(i).X1) << i;
        }
    }
    std::vector<Control*> Given(int i) { return {&frm.KeySign(i), &frm.ClefSymbol(i), &frm.StaffLines(i)}; }
    void ExpectMissing(int i, bool missing) {
        for (Control* c : Given(i)) {
            if (missing)
                ExpectMarked(*c, "Missing note.");
            else
                ExpectUnmarked(*c);
        }
    }
};

}  // namespace

TEST_F(TechnicalNamesTest, TwelveItemsInTwoRowsTrebleThenBassWithTheirLabels) {
    Open(16, Mode::Practice);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
              "16. Name the major key and add the technical name for the following notes.");
    QSet<int> keys, steps;
    for (int n = 0; n < 16; ++n) {
        const int counter = 2 + n % 2;
        const bool bass = counter == 3;
        // The previous exercise's answers of both kinds go.
        PutKey(1, 0);
        PutDegree(1, 1);
        Generate(counter);
        EXPECT_EQ(frm.ChordSymbol.UBound(), 0);
        EXPECT_EQ(frm.ChordRoman.UBound(), 0);
        EXPECT_TRUE(InUseIndexes(frm.ChordRoman, kDegreeNameColumn).empty());
        for (auto* a : std::initializer_list<ControlArrayBase*>{&frm.StaffLines, &frm.ClefSymbol, &frm.KeySign,
                                                                 &frm.NoteSymbol, &frm.LineBase, &frm.lnLeger})
            EXPECT_EQ(a->UBound(), 12);
        for (int i = 1; i <= 12; ++i) {
            const double across = ((i - 1) % 6) * 2375.0, down = (i > 6) * 2025.0;
            EXPECT_DOUBLE_EQ(frm.StaffLines(i).Left, 60 + across) << i;
            EXPECT_DOUBLE_EQ(frm.StaffLines(i).Top, 150 + down) << i;
            EXPECT_EQ(frm.ClefSymbol(i).Clef, bass ? clefBass : clefTreble);
            EXPECT_DOUBLE_EQ(frm.ClefSymbol(i).Left, 165 + across);
            EXPECT_DOUBLE_EQ(frm.ClefSymbol(i).Top, 255 + down - (bass ? 290 : 0));
            EXPECT_DOUBLE_EQ(frm.KeySign(i).Left, 570 + across);
            EXPECT_DOUBLE_EQ(frm.KeySign(i).Top, 255 + down + (bass ? 150 : 0));
            EXPECT_EQ(frm.KeySign(i).KeySignatureMode, 1);
            EXPECT_DOUBLE_EQ(frm.NoteSymbol(i).Left, 1455 + across);
            EXPECT_DOUBLE_EQ(frm.LineBase(i).X1, 780 + across);
            EXPECT_DOUBLE_EQ(frm.LineBase(i).X2, 2145 + across);
            EXPECT_DOUBLE_EQ(frm.LineBase(i).Y1, 1830 + down);
            EXPECT_DOUBLE_EQ(frm.lnLeger(i).X1, 780 + across);
            EXPECT_DOUBLE_EQ(frm.lnLeger(i).Y1, 2160 + down);
            for (Control* c : std::initializer_list<Control*>{&frm.StaffLines(i), &frm.ClefSymbol(i), &frm.KeySign(i),
                                                              &frm.NoteSymbol(i), &frm.LineBase(i), &frm.lnLeger(i)})
                EXPECT_TRUE(c->Visible) << c->objectName().toStdString();
            keys.insert(Key(i));
            // The note stands on a step; its Top does not move when read.
            const double top = frm.NoteSymbol(i).Top;
            steps.insert(NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(i)));
            EXPECT_DOUBLE_EQ(frm.NoteSymbol(i).Top, top);
        }
        EXPECT_EQ(frm.lblMusic.UBound(), 2);
        EXPECT_EQ(frm.lblAs.UBound(), 2);
        for (int j = 1; j <= 2; ++j) {
            EXPECT_EQ(frm.lblMusic(j).Caption.v(), "Key:");
            EXPECT_EQ(frm.lblAs(j).Caption.v(), "Deg:");
            EXPECT_DOUBLE_EQ(frm.lblMusic(j).Top, 1545 + (j - 1) * 2025.0);
            EXPECT_DOUBLE_EQ(frm.lblAs(j).Top, 1875 + (j - 1) * 2025.0);
            EXPECT_DOUBLE_EQ(frm.lblAs(j).Left, 135);
        }
    }
    // Every key from seven flats to seven sharps; the fifteen note places
    // from four steps below the template's (the bottom line, step 0) to ten
    // above it.
    QSet<int> allKeys, allSteps;
    for (int k = -7; k <= 7; ++k) allKeys.insert(k);
    for (int s = -4; s <= 10; ++s) allSteps.insert(s);
    EXPECT_EQ(keys, allKeys);
    EXPECT_EQ(steps, allSteps);
}

TEST(TechnicalNameRule, ADegreeNamesTheNoteItsMajorKeyPutsOnIt) {
    struct Case {
        int degree, key, letter, accidental;
        bool right;
    } cases[] = {
        {1, 0, 1, accNone, true},       // C in C major: tonic
        {5, 2, 6, accNone, true},       // A in D major: dominant
        {7, 2, 1, accSharp, true},      // C sharp in D major: leading tone
        {7, 2, 1, accNatural, false},   // C natural is not D major's seventh degree
        {4, -6, 1, accFlat, true},      // C flat in G flat major: subdominant
        {6, -3, 1, accNone, true},      // C in E flat major: submediant
        {2, 0, 3, accNone, false},      // E is no supertonic of C major
        {3, 7, 3, accSharp, true},      // E sharp in C sharp major: mediant
    };
    for (const Case& c : cases)
        EXPECT_EQ(DegreeNamesNote(c.degree, c.key, c.letter, c.accidental), c.right)
            << c.degree << " of " << c.key << " on letter " << c.letter;
}

// ---- The student's way: the palettes' buttons and the tiles' handlers.

TEST_F(TechnicalNamesTest, EveryItemRightScoresFullMarksAndTestModeSavesIt) {
    Open(16, Mode::Test);
    AnswerRight(1, 12);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int h = 1; h <= 12; ++h) {
        ExpectUnmarked(frm.ChordSymbol(h));
        ExpectUnmarked(frm.ChordRoman(h));
        ExpectMissing(h, false);
    }
    EXPECT_EQ(SavedLine(16), "L3S100M1Q1");
}

TEST_F(TechnicalNamesTest, AWrongTechnicalNameMarksOnlyItsTile) {
    Open(16, Mode::Test);
    AnswerRight(1, 3);
    Name(frm.ChordSymbol, Key(4), 0);
    const int wrong = ClickDegree(OtherDegree(4));
    AnswerRight(5, 12);
    PressStop();
    // 11 x 8.334 = 91.674, kept as 91.
    EXPECT_EQ(Score(), "91%");
    EXPECT_EQ(g.LessonAverage[16], 91);
    ExpectMarked(frm.ChordRoman(wrong), "Incorrect Technical name.");
    for (int h = 1; h <= 12; ++h) {
        ExpectUnmarked(frm.ChordSymbol(h));
        if (h != wrong) ExpectUnmarked(frm.ChordRoman(h));
        ExpectMissing(h, false);
    }
}

TEST_F(TechnicalNamesTest, AKeyNameFifteenTwipsAboveItsLineCountsAsAbsent) {
    Open(16, Mode::Practice);
    AnswerRight(1, 12);
    frm.ChordSymbol(2).Top = frm.ChordSymbol(2).Top - 15;
    PressStop();
    EXPECT_EQ(Score(), "91%");
    ExpectMissing(2, true);
    ExpectUnmarked(frm.ChordSymbol(2));
    ExpectUnmarked(frm.ChordRoman(2));  // a degree without a key name is not judged
    for (int i : {1, 3, 12}) ExpectMissing(i, false);
}

TEST_F(TechnicalNamesTest, DegreesAreReadInTheMajorKeyAfterLessonTwentyThreeLeftTheirTemplateInMinor) {
    Open(23, Mode::Practice);
    ASSERT_EQ(frm.ChordRoman(0).ScaleMode, 1);  // exercise 1 asks minor keys
    Open(16, Mode::Practice);
    AnswerRight(1, 12);
    EXPECT_EQ(frm.ChordRoman(1).ScaleMode, 0);  // the tiles are copies of the template, reset at selection
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int h = 1; h <= 12; ++h) ExpectUnmarked(frm.ChordRoman(h));
}

TEST_F(TechnicalNamesTest, OneVerdictAnItemWhateverIsStackedMissingOrWrong) {
    Open(16, Mode::Practice);
    // Item 1: two right key names and two right degrees, each laid over the
    // other: the one in front answers.
    const int key1a = PutKey(1, Key(1));
    const int key1b = PutKey(1, Key(1));
    const int degree1a = PutDegree(1, DegreeOf(1));
    const int degree1b = PutDegree(1, DegreeOf(1));
    // Item 2: a wrong key name and a right degree.
    const int key2 = PutKey(2, Key(2) == 7 ? 6 : Key(2) + 1);
    const int degree2 = PutDegree(2, DegreeOf(2));
    // Item 3: a degree and no key name.
    const int degree3 = PutDegree(3, DegreeOf(3));
    // Item 4: a right key name and no degree.
    const int key4 = PutKey(4, Key(4));
    // Item 5: the relative minor's name where the major key is asked, and
    // a right degree dragged from item 6's line onto item 5's staff.
    const int key5 = PutKey(5, Key(5), 1);
    const int degree5 = PutDegree(6, DegreeOf(5));
    Drag(frm.ChordRoman(degree5), frm.StaffLines(5).Left + 900, frm.StaffLines(5).Top + 600);
    ASSERT_DOUBLE_EQ(frm.ChordRoman(degree5).Left, frm.lnLeger(5).X1);
    PressStop();

    // Item 1 alone: 8.334, kept as 8.
    EXPECT_EQ(Score(), "8%");
    EXPECT_DOUBLE_EQ(frm.ExerciseScore, 8);
    ExpectMarked(frm.ChordSymbol(key1a), "Incorrect Key Signature.");
    ExpectMarked(frm.ChordRoman(degree1a), "Incorrect Technical name.");
    ExpectUnmarked(frm.ChordSymbol(key1b));
    ExpectUnmarked(frm.ChordRoman(degree1b));
    ExpectMarked(frm.ChordSymbol(key2), "Incorrect Key Signature.");
    ExpectUnmarked(frm.ChordRoman(degree2));  // not judged under a wrong key
    ExpectUnmarked(frm.ChordRoman(degree3));
    ExpectUnmarked(frm.ChordSymbol(key4));
    ExpectMarked(frm.ChordSymbol(key5), "Incorrect key mode.");
    ExpectUnmarked(frm.ChordRoman(degree5));  // not judged under a wrong mode
    for (int i : {1, 2, 4, 5}) ExpectMissing(i, false);
    for (int i : {3, 6, 12}) ExpectMissing(i, true);

    // Item 3 answered since: a regrading clears its mark.
    PutKey(3, Key(3));
    PressStop();
    ExpectMissing(3, false);
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 16%");
}

TEST_F(TechnicalNamesTest, StopWithNothingPlacedMarksEveryItemMissing) {
    Open(16, Mode::Test);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int i = 1; i <= 12; ++i) ExpectMissing(i, true);
    EXPECT_EQ(SavedLine(16), "L2S0M1Q1");
}

TEST_F(TechnicalNamesTest, ExerciseTwoWithRightWrongAndMissingAnswersLooksAsDrawn) {
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), "begin\r\nname=Ann\r\nlesson16=L3S0M0Q0\r\nend\r\n"));
    Open(16, Mode::Practice);
    ASSERT_EQ(frm.ClefSymbol(1).Clef, clefBass);
    AnswerRight(1, 3);
    Name(frm.ChordSymbol, Key(4), 0);
    ClickDegree(OtherDegree(4));
    Name(frm.ChordSymbol, Key(5) == 7 ? 6 : Key(5) + 1, 0);
    ClickDegree(DegreeOf(5));
    PressStop();
    QImage img(14400 / 15, 4350 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/scales/golden", "lesson16_exercise2");
}

}  // namespace technical_names_test
