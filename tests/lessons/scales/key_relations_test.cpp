// Lesson 35: the relation rule, the questions the generator lays out, and
// the checker's verdicts on relation tiles placed by the palette and by
// drags.
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/follow_on.h"
#include "lessons/scales/key_name_answers.h"
#include "lessons/scales/key_relations.h"
#include "platform/random.h"
#include "support/golden.h"

namespace key_relations_test {

using namespace tq;

namespace {

const char* const kRelationKeys[] = {"", "RMaj", "RMin", "TonicMaj", "TonicMin", "EMaj", "EMin", "ERMaj", "ERMin"};

struct KeyRelationsTest : tqtest::KeyNameLessonTest {
    int Code(int i) { return frm.ChordRoman(i).Tag.v().toInt(); }
    // The palette's button of relation `code` clicked; the index of the
    // tile it added.
    int ClickRelation(int code) {
        const std::vector<int> before = InUseIndexes(frm.lblResult, kResultColumn);
        ClickPaletteButton(PaletteId::Tech, kRelationKeys[code]);
        for (int q : InUseIndexes(frm.lblResult, kResultColumn))
            if (std::find(before.begin(), before.end(), q) == before.end()) return q;
        ADD_FAILURE() << "no relation tile was added";
        return 0;
    }
    // The five labels of question i.
    std::vector<Control*> Sentence(int i) {
        return {&frm.lblMusic(i), &frm.ChordSymbol(i), &frm.lblAs(i), &frm.ChordRoman(i), &frm.lblPunc(i)};
    }
    void ExpectSentence(int i, const QString& reason) {
        for (Control* c : Sentence(i)) {
            if (reason.isEmpty())
                ExpectUnmarked(*c);
            else
                ExpectMarked(*c, reason);
        }
    }
};

}  // namespace

TEST(KeyRelationRule, KeyBAndTheCodeOfWhatKeyAIsToIt) {
    struct Case {
        const char* what;
        int key, mode;
        KeyRelation relation;
        int keyB, modeB, code;
    } cases[] = {
        {"F sharp major, enharmonic: G flat major", 6, 0, KeyRelation::Enharmonic, -6, 0, 5},
        {"B major, enharmonic of the relative: A flat minor", 5, 0, KeyRelation::EnharmonicOfRelative, -7, 1, 7},
        {"E major, tonic: E minor", 4, 0, KeyRelation::Tonic, 1, 1, 3},
        {"F minor, tonic: F major", -4, 1, KeyRelation::Tonic, -1, 0, 4},
        {"C major, relative: A minor", 0, 0, KeyRelation::Relative, 0, 1, 1},
        {"E flat minor, relative: G flat major", -6, 1, KeyRelation::Relative, -6, 0, 2},
        {"B major, tonic: B minor", 5, 0, KeyRelation::Tonic, 2, 1, 3},
        {"A flat major, tonic: A flat minor", -4, 0, KeyRelation::Tonic, -7, 1, 3},
        {"D flat major has no tonic minor: B flat minor, relative", -5, 0, KeyRelation::Tonic, -5, 1, 1},
        {"G sharp minor has no tonic major: B major, relative", 5, 1, KeyRelation::Tonic, 5, 0, 2},
        {"C sharp major, enharmonic: D flat major", 7, 0, KeyRelation::Enharmonic, -5, 0, 5},
        {"A flat minor, enharmonic: G sharp minor", -7, 1, KeyRelation::Enharmonic, 5, 1, 6},
        {"E flat minor, enharmonic of the relative: F sharp major", -6, 1, KeyRelation::EnharmonicOfRelative, 6, 0, 8},
        {"A major has no enharmonic key: F sharp minor, relative", 3, 0, KeyRelation::Enharmonic, 3, 1, 1},
    };
    for (const Case& c : cases) {
        const RelatedKey b = RelateKeys(c.key, c.mode, c.relation);
        EXPECT_EQ(b.key, c.keyB) << c.what;
        EXPECT_EQ(b.mode, c.modeB) << c.what;
        EXPECT_EQ(b.code, c.code) << c.what;
    }
}

TEST_F(KeyRelationsTest, SixteenDistinctQuestionsWhoseSecondKeyFitsItsCode) {
    Open(35, Mode::Practice);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "35. State the relationship between the following keys.");
    QSet<int> codes;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        ClickRelation(1);  // the previous exercise's tiles go
        Randomize(seed);
        Generate(2 + seed % 2);
        EXPECT_EQ(frm.lblResult.UBound(), 0);
        QSet<QString> asked;  // each question once an exercise
        for (auto* a : std::initializer_list<ControlArrayBase*>{&frm.lblMusic, &frm.ChordSymbol, &frm.lblAs,
                                                                 &frm.lblPunc, &frm.ChordRoman, &frm.LineBase})
            EXPECT_EQ(a->UBound(), 16);
        for (int i = 1; i <= 16; ++i) {
            const double across = ((i - 1) % 2) * 7100.0, down = ((i - 1) / 2) * 500.0;
            EXPECT_EQ(frm.lblMusic(i).Caption.v(), "How is");
            EXPECT_EQ(frm.lblAs(i).Caption.v(), "Related to");
            EXPECT_EQ(frm.lblPunc(i).Caption.v(), "?");
            EXPECT_DOUBLE_EQ(frm.lblMusic(i).Left, 200 + across) << i;
            // Key A at its place or further right, clear of the words on
            // both sides.
            EXPECT_GE(frm.ChordSymbol(i).Left, 900 + across) << i;
            EXPECT_GT(frm.ChordSymbol(i).Left, RightOf(frm.lblMusic(i))) << i;
            EXPECT_LT(RightOf(frm.ChordSymbol(i)), frm.lblAs(i).Left) << i;
            // The rest of the question goes on from key A as typed, left of
            // the places the layout gives it: a word space to "Related
            // to", key B after those words, the question mark against key
            // B, its label drawing no white ground over B's last pixels.
            EXPECT_LE(frm.lblAs(i).Left, RightOf(frm.ChordSymbol(i)) + kWordSpace) << i;
            EXPECT_GT(frm.ChordRoman(i).Left, frm.lblAs(i).Left) << i;
            EXPECT_LT(frm.ChordRoman(i).Left, 3225 + across) << i;
            EXPECT_LE(frm.lblPunc(i).Left, RightOf(frm.ChordRoman(i))) << i;
            EXPECT_GE(frm.lblPunc(i).Left, RightOf(frm.ChordRoman(i)) - 60) << i;
            EXPECT_EQ(frm.lblPunc(i).BackStyle, 0) << i;
            for (Control* c : std::initializer_list<Control*>{&frm.lblMusic(i), &frm.ChordSymbol(i), &frm.lblAs(i),
                                                              &frm.ChordRoman(i), &frm.lblPunc(i)}) {
                EXPECT_DOUBLE_EQ(c->Top, 400 + down) << i;
                EXPECT_TRUE(c->Visible);
            }
            EXPECT_DOUBLE_EQ(frm.LineBase(i).X1, 4580 + across);
            EXPECT_DOUBLE_EQ(frm.LineBase(i).X2, 7000 + across);
            EXPECT_DOUBLE_EQ(frm.LineBase(i).Y1, 700 + down);

            // Read the pair back from the keys alone.
            const int a = frm.ChordSymbol(i).KeyScale, b = frm.ChordRoman(i).KeyScale;
            const bool aMinor = frm.ChordSymbol(i).ScaleMode != 0, bMinor = frm.ChordRoman(i).ScaleMode != 0;
            const int code = Code(i);
            codes.insert(code);
            const QString question = frm.ChordSymbol(i).DisplayText() + " / " + frm.ChordRoman(i).DisplayText();
            EXPECT_FALSE(asked.contains(question)) << "seed " << seed << " asks \"How is "
                                                   << question.toStdString() << "\" twice";
            asked.insert(question);
            ASSERT_TRUE(a >= -7 && a <= 7 && b >= -7 && b <= 7) << a << " " << b;
            if (std::abs(a) <= 4) {
                EXPECT_LE(code, 4) << "key " << a;
            }
            const bool across12 = std::abs(a - b) == 12;
            bool fits = false;
            switch (code) {
            case 1: case 2: fits = b == a && aMinor != bMinor && aMinor == (code == 2); break;
            case 3: fits = !aMinor && bMinor && b == a - 3; break;
            case 4: fits = aMinor && !bMinor && b == a + 3; break;
            case 5: case 6: fits = across12 && aMinor == bMinor && aMinor == (code == 6); break;
            case 7: case 8: fits = across12 && aMinor != bMinor && aMinor == (code == 8); break;
            default: break;
            }
            EXPECT_TRUE(fits) << "code " << code << " for " << a << "/" << aMinor << " and " << b << "/" << bMinor;
        }
    }
    EXPECT_EQ(codes, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// An exercise asks about a pair of keys once, whichever of the two comes
// first: "D to b" and "b to D" ask one relationship. TONQUILL_SMOKE_SEEDS
// draws that many times as many exercises.
TEST_F(KeyRelationsTest, NoPairOfKeysTwiceInEitherOrder) {
    const QByteArray smoke = qgetenv("TONQUILL_SMOKE_SEEDS");
    const int exercises = 80 * (smoke.isEmpty() ? 1 : std::clamp(smoke.toInt(), 1, 100));
    Open(35, Mode::Practice);
    int twice = 0;
    for (int n = 1; n <= exercises; ++n) {
        Randomize(static_cast<unsigned>(n));
        Generate(2 + n % 2);
        std::set<std::pair<std::pair<int, bool>, std::pair<int, bool>>> asked;
        for (int i = 1; i <= 16; ++i) {
            const std::pair a{frm.ChordSymbol(i).KeyScale.v(), frm.ChordSymbol(i).ScaleMode != 0};
            const std::pair b{frm.ChordRoman(i).KeyScale.v(), frm.ChordRoman(i).ScaleMode != 0};
            if (asked.insert(std::minmax(a, b)).second) continue;
            if (++twice <= 5)
                ADD_FAILURE() << "seed " << n << " asks \"" << frm.ChordSymbol(i).DisplayText().toStdString()
                              << " to " << frm.ChordRoman(i).DisplayText().toStdString() << "\" a second time";
        }
    }
    EXPECT_EQ(twice, 0) << "questions asking a pair of keys again, in " << exercises << " exercises";
}

// ---- The student's way: the palette's buttons and the tiles' handlers.

TEST_F(KeyRelationsTest, EveryQuestionRightScoresFullMarksAndTestModeSavesIt) {
    Open(35, Mode::Test);
    for (int i = 1; i <= 16; ++i) {
        const int q = ClickRelation(Code(i));
        ASSERT_GT(q, 0);
        EXPECT_DOUBLE_EQ(frm.lblResult(q).Left, frm.LineBase(i).X1) << i;
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i = 1; i <= 16; ++i) ExpectSentence(i, "");
    EXPECT_EQ(SavedLine(35), "L3S100M1Q1");
}

TEST_F(KeyRelationsTest, ElevenRightAndFiveEmptyScoreSixtyEightAndAverageUncut) {
    Open(35, Mode::Test);
    for (int i = 1; i <= 11; ++i) ClickRelation(Code(i));
    PressStop();
    // 11 x 6.25 = 68.75: shown 68, averaged 69.
    EXPECT_EQ(Score(), "68%");
    EXPECT_EQ(g.LessonAverage[35], 69);
    for (int i = 1; i <= 11; ++i) ExpectSentence(i, "");
    for (int i = 12; i <= 16; ++i) ExpectSentence(i, "Missing Relative name.");
    for (int q = 1; q <= 11; ++q) ExpectUnmarked(frm.lblResult(q));
}

// A tile dropped on an answered line takes its place, and the tile that
// stood there goes where the dropped one was picked up; dragged back, both
// are as they were. Tiles off the lines answer nothing.
TEST_F(KeyRelationsTest, ATileDroppedOnAnAnsweredLineTakesItsPlaceAndTilesOffTheLinesAnswerNothing) {
    Open(35, Mode::Practice);
    // Question 1: a wrong tile.
    const int wrong = ClickRelation(Code(1) % 8 + 1);
    // Question 2: the right tile, then a wrong one (on line 3) dragged onto
    // its line and the right one dragged back.
    const int right = ClickRelation(Code(2));
    const int second = ClickRelation(Code(2) % 8 + 1);
    ASSERT_DOUBLE_EQ(frm.lblResult(second).Top, frm.LineBase(3).Y1 - 300);
    auto onLine = [&](int q, int line) {
        return frm.lblResult(q).Left == frm.LineBase(line).X1 && frm.lblResult(q).Top == frm.LineBase(line).Y1 - 300;
    };
    Drag(frm.lblResult(second), frm.LineBase(2).X1 + 300, frm.LineBase(2).Y1 - 100);
    EXPECT_TRUE(onLine(second, 2));
    EXPECT_TRUE(onLine(right, 3));
    Drag(frm.lblResult(right), frm.LineBase(2).X1 + 300, frm.LineBase(2).Y1 - 100);
    EXPECT_TRUE(onLine(right, 2));
    EXPECT_TRUE(onLine(second, 3));
    // Question 3: that wrong tile dropped between the two columns' lines,
    // and its right tile fifteen twips above its place.
    Drag(frm.lblResult(second), frm.LineBase(3).X2 + 500, frm.LineBase(3).Y1 - 100);
    EXPECT_FALSE(onLine(second, 3));
    const int high = ClickRelation(Code(3));
    ASSERT_TRUE(onLine(high, 3));
    frm.lblResult(high).Top = frm.lblResult(high).Top - 15;
    PressStop();

    EXPECT_EQ(Score(), "6%");  // question 2
    ExpectSentence(1, "Incorrect Relative name.");
    ExpectSentence(2, "");
    ExpectSentence(3, "Missing Relative name.");
    for (int q : {wrong, right, second, high}) ExpectUnmarked(frm.lblResult(q));  // tiles are never marked
}

TEST_F(KeyRelationsTest, ExerciseOneWithRightWrongAndMissingAnswersLooksAsDrawn) {
    Open(35, Mode::Practice);
    for (int i = 1; i <= 5; ++i) ClickRelation(Code(i));
    ClickRelation(Code(6) % 8 + 1);
    PressStop();
    QImage img(14400 / 15, 4350 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/scales/golden", "lesson35_exercise1");
}

}  // namespace key_relations_test
