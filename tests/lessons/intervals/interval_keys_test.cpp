// Lesson 49, the keys that hold an interval: which keys hold a spelled
// interval, the exercises the generator lays out, and the grading of numeral
// and key name pairs placed with the palettes in the answer columns.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/interval_keys.h"
#include "lessons/scales/key_name_answers.h"
#include "platform/random.h"
#include "support/golden.h"
#include "theory/accidentals.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"

namespace interval_keys_test {

using namespace tq;

namespace {

constexpr int C = 1, D = 2, E = 3, F = 4;

const QString kWrongCount = "Incorrect number of key names.";
const QString kMissingKey = "Missing chord name.";
const QString kMissingNumeral = "Missing technical name.";

struct IntervalKeysTest : tqtest::KeyNameLessonTest {
    Note& Lower(int i) { return frm.NoteSymbol(2 * i - 1); }
    Note& Upper(int i) { return frm.NoteSymbol(2 * i); }
    int LetterOf(int index, int i) {
        return LetterIndexAtStep(frm, index, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(i + 1));
    }
    // The keys that hold item i as its notes stand.
    std::vector<KeyOfInterval> KeysOf(int i) {
        return KeysHoldingInterval(LetterOf(2 * i - 1, i), Lower(i).AccidentalName, LetterOf(2 * i, i),
                                   Upper(i).AccidentalName);
    }
    // Picks column i, then names one row: the numeral, then the key.
    void NameRow(int i, const KeyOfInterval& k) {
        Click(frm.lblMusic(3 + i), 20, 20);
        static const char* const kNumerals[] = {"", "I", "II", "III", "IV", "V", "VI", "VII"};
        ClickPaletteButton(PaletteId::Roman, kNumerals[k.degree]);
        Name(frm.ChordSymbol, k.key, k.mode);
    }
    void NameAll(int i, const std::vector<KeyOfInterval>& keys) {
        for (const KeyOfInterval& k : keys) NameRow(i, k);
    }
    std::vector<int> InUse(ControlArray<MusicKey>& tiles, int column) {
        std::vector<int> r;
        for (int t : InUseIndexes(tiles, column))
            if (tiles.IsLoaded(t)) r.push_back(t);
        return r;
    }
    int LastName() { return InUse(frm.ChordSymbol, kKeyNameColumn).back(); }
    int LastNumeral() { return InUse(frm.ChordRoman, kRomanColumn).back(); }
    QImage LessonFrame() {
        QImage img(13800 / 15, 6000 / 15, QImage::Format_RGB32);
        img.fill(Qt::white);
        frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
        return img;
    }
};

}  // namespace

TEST(KeysHoldingInterval, EveryKeyWithinSevenSignsInWhichTheLowerNoteIsADegree) {
    struct Case {
        const char* what;
        int lower, lowerSign, upper, upperSign;
        std::vector<KeyOfInterval> keys;
    };
    const Case cases[] = {
        {"F up to E: I of f and F, III of d, IV of C, VI of a", F, accNone, E, accNone,
         {{-4, 1, 1}, {-1, 0, 1}, {-1, 1, 3}, {0, 0, 4}, {0, 1, 6}}},
        {"a natural sign reads as none", F, accNatural, E, accNatural,
         {{-4, 1, 1}, {-1, 0, 1}, {-1, 1, 3}, {0, 0, 4}, {0, 1, 6}}},
        {"C sharp up to D sharp: VI of E, I of c sharp, II of B, IV of g sharp, V of F sharp, I of C sharp, "
         "III of a sharp",
         C, accSharp, D, accSharp,
         {{4, 0, 6}, {4, 1, 1}, {5, 0, 2}, {5, 1, 4}, {6, 0, 5}, {7, 0, 1}, {7, 1, 3}}},
        {"C up to E sharp lies in no scale", C, accNone, E, accSharp, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeysHoldingInterval(c.lower, c.lowerSign, c.upper, c.upperSign), c.keys) << c.what;
}

// Every interval the generator can draw, from each major tonic up to each
// degree of its scale: only the octaves on a tonic from three flats up lie in
// more keys than a column has rows.
TEST(KeysHoldingInterval, OnlyOctavesFromThreeFlatsUpOverfillAColumn) {
    for (int key = -7; key <= 7; ++key) {
        const int t = TonicLetterOfMajor(key);
        const int tonicSign = KeyAccidental(t, key, true);
        for (int d = 1; d <= 7; ++d) {
            const int u = LetterAbove(t, d);
            const size_t n = KeysHoldingInterval(t, tonicSign, u, KeyAccidental(u, key, true)).size();
            EXPECT_GE(n, 1u) << "key " << key << " distance " << d;
            EXPECT_EQ(n > static_cast<size_t>(kIntervalKeyRows), d == 7 && key >= -3)
                << "key " << key << " distance " << d << ": " << n << " keys";
        }
    }
}

TEST_F(IntervalKeysTest, ExercisesHoldThreeAnswerableIntervalsUnderTheCounterSClef) {
    const struct {
        int counter;
        int clef;
        double top;
    } clefs[] = {{2, clefTreble, 645}, {3, clefBass, 360}, {4, clefC, 345}, {5, clefC, 495}};
    Open(49, Mode::Practice);
    for (int seed = 1; seed <= 40; ++seed) {
        const auto& c = clefs[seed % 4];
        Randomize(seed);
        Generate(c.counter);
        EXPECT_EQ(frm.ClefSymbol(1).Clef, c.clef);
        EXPECT_EQ(frm.ClefSymbol(1).Top, c.top);
        EXPECT_EQ(frm.LineBase.UBound(), 30);
        EXPECT_EQ(frm.lblMusic(4).ForeColor, ActiveColor);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(Lower(i).Tag.v(), QString::number(i + 1));
            EXPECT_EQ(Upper(i).Tag.v(), QString::number(i + 1));
            // The lower note is the tonic of a major key that holds the
            // interval, as read from the staff in this clef.
            const std::vector<KeyOfInterval> keys = KeysOf(i);
            bool onTonic = false;
            for (const KeyOfInterval& k : keys) onTonic = onTonic || (k.mode == 0 && k.degree == 1);
            EXPECT_TRUE(onTonic) << "seed " << seed << " item " << i;
            EXPECT_LE(keys.size(), static_cast<size_t>(kIntervalKeyRows)) << "seed " << seed << " item " << i;
        }
    }
}

TEST_F(IntervalKeysTest, Exercise1AllKeysNamedScoresAll) {
    Open(49, Mode::Test);
    for (int i = 1; i <= 3; ++i) NameAll(i, KeysOf(i));
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int t : InUse(frm.ChordSymbol, kKeyNameColumn)) ExpectUnmarked(frm.ChordSymbol(t));
    for (int t : InUse(frm.ChordRoman, kRomanColumn)) ExpectUnmarked(frm.ChordRoman(t));
    for (int n = 1; n <= 6; ++n) ExpectUnmarked(frm.NoteSymbol(n));
    EXPECT_EQ(SavedLine(49), "L3S100M1Q1");
}

// The right number of rows does not score when a key in them is wrong.
TEST_F(IntervalKeysTest, AColumnWithOneWrongKeyScoresNothingAndMarksItsTiles) {
    Open(49, Mode::Test);
    int wrongName = 0, wrongNumeral = 0;
    for (int i = 1; i <= 3; ++i) {
        std::vector<KeyOfInterval> keys = KeysOf(i);
        if (i == 2) {
            KeyOfInterval wrong = keys.back();
            keys.pop_back();
            NameAll(i, keys);
            wrong.key = wrong.key == 7 ? 6 : wrong.key + 1;
            NameRow(i, wrong);
            wrongName = LastName();
            wrongNumeral = LastNumeral();
            continue;
        }
        NameAll(i, keys);
    }
    PressStop();
    EXPECT_EQ(Score(), "66%");
    ExpectMarked(frm.ChordSymbol(wrongName), kMissingKey);
    ExpectMarked(frm.ChordRoman(wrongNumeral), kMissingNumeral);
    ExpectMarked(Lower(2), kWrongCount);
    ExpectMarked(Upper(2), kWrongCount);
    ExpectUnmarked(Lower(1));
    ExpectUnmarked(Lower(3));
}

// A key named twice, a right pair in another item's column and a tile moved
// off its row each spoil their column.
TEST_F(IntervalKeysTest, DuplicatesForeignPairsAndTilesOffTheirRowsFail) {
    Open(49, Mode::Test);
    const std::vector<KeyOfInterval> a = KeysOf(1), b = KeysOf(2), c = KeysOf(3);
    // A: every key, the first once more.
    NameAll(1, a);
    NameRow(1, a.front());
    const int repeatedName = LastName(), repeatedNumeral = LastNumeral();
    // B: every key, one of C's keys that B lacks in B's column.
    NameAll(2, b);
    int foreignName = 0;
    for (const KeyOfInterval& k : c) {
        if (std::find(b.begin(), b.end(), k) != b.end()) continue;
        NameRow(2, k);
        foreignName = LastName();
        break;
    }
    // C: every key, the last key name nudged a twip off its row.
    NameAll(3, c);
    const int moved = LastName();
    frm.ChordSymbol(moved).Left = frm.ChordSymbol(moved).Left + 1;
    PressStop();

    EXPECT_EQ(Score(), "0%");
    ExpectMarked(frm.ChordSymbol(repeatedName), kMissingKey);
    ExpectMarked(frm.ChordRoman(repeatedNumeral), kMissingNumeral);
    // The first of the two names of one key answers it.
    ExpectUnmarked(frm.ChordSymbol(InUse(frm.ChordSymbol, kKeyNameColumn).front()));
    ExpectMarked(frm.ChordSymbol(moved), kMissingKey);
    ASSERT_NE(foreignName, 0) << "C holds no key that B lacks";
    ExpectMarked(frm.ChordSymbol(foreignName), kMissingKey);
    for (int i = 1; i <= 3; ++i) {
        ExpectMarked(Lower(i), kWrongCount);
        ExpectMarked(Upper(i), kWrongCount);
    }
}

TEST_F(IntervalKeysTest, NoTilesMarksEveryItem) {
    Open(49, Mode::Test);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int n = 1; n <= 6; ++n) ExpectMarked(frm.NoteSymbol(n), kWrongCount);
}

// Exercise 1 in the treble clef: columns A and C named whole, column B with
// one wrong key, red.
TEST_F(IntervalKeysTest, Lesson49Exercise1Graded) {
    Open(49, Mode::Practice);
    for (int i = 1; i <= 3; ++i) {
        std::vector<KeyOfInterval> keys = KeysOf(i);
        if (i == 2) keys.back().key = keys.back().key == 7 ? 6 : keys.back().key + 1;
        NameAll(i, keys);
    }
    PressStop();
    ASSERT_EQ(Score(), "66%");
    tqtest::ExpectMatchesGolden(LessonFrame(), "lessons/intervals/golden", "lesson49_exercise1");
}

}  // namespace interval_keys_test
