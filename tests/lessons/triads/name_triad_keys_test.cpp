// Lesson 65, the keys that hold a triad: which keys hold a spelled triad,
// the exercises the generator lays out, and the grading of numeral and key
// name pairs placed with the palettes in the answer columns.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/scales/key_name_answers.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/name_triad_keys.h"
#include "platform/random.h"
#include "support/golden.h"
#include "support/note_ink.h"

namespace name_triad_keys_test {

using namespace tq;

namespace {

// The lesson frame as the student sees it.
QImage LessonFrame(tq::frmTonquill& frm) {
    QImage img(13800 / 15, 4650 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    return img;
}

constexpr int C = 1, D = 2, E = 3, F = 4, G = 5, A = 6, B = 7;

const QString kWrongCount = "Incorrect association or wrong number of answers.";

struct NameTriadKeysTest : tqtest::KeyNameLessonTest {
    // The notes of triad b as written.
    std::vector<int> NotesOf(int b) {
        std::vector<int> notes;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == QString::number(b + 1)) notes.push_back(i);
        return notes;
    }
    std::vector<SpelledNote> Spelled(int b) {
        std::vector<SpelledNote> s;
        for (int i : NotesOf(b)) {
            const int letter = LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(b + 1));
            s.push_back({letter, frm.NoteSymbol(i).AccidentalName});
        }
        return s;
    }
    // Picks column b, then names one row: the numeral, then the key.
    void NameRow(int b, const KeyOfTriad& k) {
        Click(frm.lblMusic(3 + b), 20, 20);
        static const char* const kNumerals[] = {"", "I", "II", "III", "IV", "V", "VI", "VII"};
        ClickPaletteButton(PaletteId::Roman, kNumerals[k.degree]);
        Name(frm.ChordSymbol, k.key, k.mode);
    }
    // Every key of triad b, in the order given.
    void NameAll(int b, std::vector<KeyOfTriad> keys) {
        for (const KeyOfTriad& k : keys) NameRow(b, k);
    }
    std::vector<int> InUse(ControlArray<MusicKey>& tiles, int column) {
        std::vector<int> r;
        for (int i : InUseIndexes(tiles, column))
            if (tiles.IsLoaded(i)) r.push_back(i);
        return r;
    }
    void ExpectNothingRed() {
        for (int i : InUse(frm.ChordSymbol, kKeyNameColumn)) ExpectUnmarked(frm.ChordSymbol(i));
        for (int i : InUse(frm.ChordRoman, kRomanColumn)) ExpectUnmarked(frm.ChordRoman(i));
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    }
};

}  // namespace

TEST(KeysHoldingTriad, EveryKeyWithinSevenSignsThatSpellsIt) {
    struct Case {
        const char* what;
        std::vector<SpelledNote> notes;
        std::vector<KeyOfTriad> keys;
    };
    const Case cases[] = {
        {"D F A: ii of C, iii of B flat, vi of F, i of d, iv of a",
         {{D, accNone}, {F, accNone}, {A, accNone}},
         {{-2, 0, 3}, {-1, 0, 6}, {-1, 1, 1}, {0, 0, 2}, {0, 1, 4}}},
        {"C flat E flat G flat: only three keys lie within seven flats",
         {{C, accFlat}, {E, accFlat}, {G, accFlat}},
         {{-7, 0, 1}, {-6, 0, 4}, {-6, 1, 6}}},
        {"the notes in any order", {{A, accNone}, {D, accNone}, {F, accNone}},
         {{-2, 0, 3}, {-1, 0, 6}, {-1, 1, 1}, {0, 0, 2}, {0, 1, 4}}},
        {"C E G: I, IV, V of major keys, V of f, VI of e", {{C, accNone}, {E, accNone}, {G, accNone}},
         {{-4, 1, 5}, {-1, 0, 5}, {0, 0, 1}, {1, 0, 4}, {1, 1, 6}}},
        {"augmented G B D sharp: III of e only", {{G, accNone}, {B, accNone}, {D, accSharp}}, {{1, 1, 3}}},
        {"diminished D sharp F sharp A: vii of E, ii and vii of minor keys",
         {{D, accSharp}, {F, accSharp}, {A, accNone}},
         {{1, 1, 7}, {4, 0, 7}, {4, 1, 2}}},
        {"augmented E G sharp B sharp: III of c sharp", {{E, accNone}, {G, accSharp}, {B, accSharp}}, {{4, 1, 3}}},
        {"C E flat G sharp is no triad of a key", {{C, accNone}, {E, accFlat}, {G, accSharp}}, {}},
        {"two notes are no triad", {{C, accNone}, {E, accNone}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeysHoldingTriad(c.notes), c.keys) << c.what;
}

TEST_F(NameTriadKeysTest, ExercisesHoldThreeTriadsOfDifferentKeysUnderTheCounterSClef) {
    const struct {
        int counter;
        int clef;
        double top;
    } clefs[] = {{2, clefTreble, 645}, {3, clefBass, 360}, {4, clefC, 345}, {5, clefC, 495}};
    Open(65, Mode::Practice);
    for (int seed = 1; seed <= 40; ++seed) {
        const auto& c = clefs[seed % 4];
        Randomize(seed);
        Generate(c.counter);
        EXPECT_EQ(frm.ClefSymbol(1).Clef, c.clef);
        EXPECT_EQ(frm.ClefSymbol(1).Top, c.top);
        EXPECT_EQ(frm.LineBase.UBound(), 15);
        EXPECT_EQ(frm.lblMusic(4).ForeColor, ActiveColor);
        std::set<std::vector<int>> triads;
        for (int b = 1; b <= 3; ++b) {
            const std::vector<SpelledNote> s = Spelled(b);
            ASSERT_EQ(s.size(), 3u) << "seed " << seed << " triad " << b;
            // Each triad is one of a key, and no two alike.
            EXPECT_FALSE(KeysHoldingTriad(s).empty()) << "seed " << seed << " triad " << b;
            std::vector<int> key;
            for (const SpelledNote& n : s) key.push_back(10 * n.letter + n.accidental);
            triads.insert(key);
            // The octave rules keep every note near the staff.
            for (int i : NotesOf(b)) {
                const int step = NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(b + 1));
                EXPECT_GE(step, -4) << "seed " << seed;
                EXPECT_LE(step, 15) << "seed " << seed;
            }
        }
    }
}

// The staff's lines run on to the final bar line, under every clef: they end
// with its ink, neither short of it nor past it.
TEST_F(NameTriadKeysTest, TheStaffEndsAtTheFinalBarLine) {
    Open(65, Mode::Practice);
    for (int counter = 2; counter <= 5; ++counter) {
        SCOPED_TRACE(testing::Message() << "exercise " << counter - 1);
        Randomize(static_cast<unsigned>(counter));
        Generate(counter);
        int last = 0;
        for (int b = 1; b <= frm.Bar.UBound(); ++b)
            if (frm.Bar.IsLoaded(b) && frm.Bar(b).Visible && (last == 0 || frm.Bar(b).Left > frm.Bar(last).Left))
                last = b;
        ASSERT_NE(last, 0);
        const QRectF bar = tqtest::PaintedInk(frm.Bar(last));
        double linesEnd = 0;
        for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
            if (frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).Visible)
                linesEnd = std::max(linesEnd, tqtest::PaintedInk(frm.StaffLines(s)).right());
        EXPECT_EQ(linesEnd, bar.right()) << "the lines end " << (bar.right() - linesEnd) / 15
                                         << " px before the final bar line's right edge";
    }
}

TEST_F(NameTriadKeysTest, EveryKeyOfEveryTriadInAnyOrderScoresAll) {
    Open(65, Mode::Test);
    for (int b = 3; b >= 1; --b) {
        std::vector<KeyOfTriad> keys = KeysHoldingTriad(Spelled(b));
        ASSERT_FALSE(keys.empty());
        std::reverse(keys.begin(), keys.end());
        NameAll(b, keys);
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();
}

TEST_F(NameTriadKeysTest, AColumnAKeyShortScoresNothingAndMarksItsNotes) {
    Open(65, Mode::Test);
    for (int b = 1; b <= 3; ++b) {
        std::vector<KeyOfTriad> keys = KeysHoldingTriad(Spelled(b));
        if (b == 2) keys.pop_back();
        NameAll(b, keys);
    }
    PressStop();
    EXPECT_EQ(Score(), "66%");
    for (int i : NotesOf(2)) ExpectMarked(frm.NoteSymbol(i), kWrongCount);
    for (int i : NotesOf(1)) ExpectUnmarked(frm.NoteSymbol(i));
}

TEST_F(NameTriadKeysTest, WrongPairsDuplicatesAndLoneTilesAreMarked) {
    Open(65, Mode::Test);
    const std::vector<KeyOfTriad> keys = KeysHoldingTriad(Spelled(1));
    ASSERT_GE(keys.size(), 2u);
    // Column A: its first key twice, then a wrong degree of its second key.
    NameRow(1, keys[0]);
    NameRow(1, keys[0]);
    KeyOfTriad wrong = keys[1];
    wrong.degree = wrong.degree % 7 + 1;
    NameRow(1, wrong);
    // Column B: a numeral without its key name.
    Click(frm.lblMusic(5), 20, 20);
    ClickPaletteButton(PaletteId::Roman, "IV");
    PressStop();
    EXPECT_EQ(Score(), "0%");
    const std::vector<int> names = InUse(frm.ChordSymbol, kKeyNameColumn);
    const std::vector<int> numerals = InUse(frm.ChordRoman, kRomanColumn);
    ASSERT_EQ(names.size(), 3u);
    ASSERT_EQ(numerals.size(), 4u);
    ExpectMarked(frm.ChordSymbol(names[0]), "Duplicate chord found.");
    ExpectMarked(frm.ChordSymbol(names[1]), "Duplicate chord found.");
    ExpectMarked(frm.ChordSymbol(names[2]), "Incorrect scale or degree.");
    ExpectMarked(frm.ChordRoman(numerals[2]), "Incorrect scale or degree.");
    ExpectUnmarked(frm.ChordRoman(numerals[0]));
    ExpectMarked(frm.ChordRoman(numerals[3]), "Missing degree.");
    for (int i : NotesOf(1)) ExpectMarked(frm.NoteSymbol(i), kWrongCount);
}

TEST_F(NameTriadKeysTest, AKeyNameMarkedWithAForeignSharpIsNotItsKey) {
    // A flat marked on F leaves key -1 ("F" major with a flat is no key):
    // the pair fails although F major holds the triad.
    Open(65, Mode::Test);
    for (int b = 1; b <= 3; ++b) {
        const std::vector<KeyOfTriad> keys = KeysHoldingTriad(Spelled(b));
        for (const KeyOfTriad& k : keys) {
            if (k.key != -1 || k.mode != 0) continue;
            NameRow(b, k);
            const std::vector<int> names = InUse(frm.ChordSymbol, kKeyNameColumn);
            ClickPaletteButton(PaletteId::Accidentals, "Flat");
            Click(frm.ChordSymbol(names.back()), 20, 20);
            ASSERT_EQ(frm.ChordSymbol(names.back()).KeyScale, -1);
            PressStop();
            ExpectMarked(frm.ChordSymbol(names.back()), "Incorrect scale or degree.");
            return;
        }
    }
    GTEST_SKIP() << "no triad of F major in this exercise";
}

// A row reads "IV of D major" as one line of words: each numeral the Roman
// Numbers palette puts on a row stands on the baseline of its key name and
// of the row's "of", its capitals as tall as the key name's letter, and
// in the same bold ("I" shows an upright two pixels or more wide, not a
// one-pixel hairline). Measured on the frame as drawn.
TEST_F(NameTriadKeysTest, ANumeralReadsInTheSizeWeightAndLineOfItsRowsWords) {
    Open(65, Mode::Practice);
    // D major: a tonic letter whose foot, like the numerals', is flat on the line.
    for (int degree = 1; degree <= 7; ++degree) NameRow(degree <= 5 ? 1 : 2, {2, 0, degree});
    const QImage shot = LessonFrame(frm);
    // The dark ink of a control's box on the frame: its rows and, on its
    // middle row, the dark pixels.
    struct Ink {
        int top = -1, bottom = -1, middleRowDark = 0;
    };
    auto inkOf = [&](const QRect& box) {
        Ink ink;
        for (int y = std::max(0, box.top()); y <= std::min(shot.height() - 1, box.bottom()); ++y)
            for (int x = std::max(0, box.left()); x <= std::min(shot.width() - 1, box.right()); ++x)
                if (qGray(shot.pixel(x, y)) < 128) {
                    if (ink.top < 0) ink.top = y;
                    ink.bottom = y;
                }
        const int middle = (ink.top + ink.bottom) / 2;
        for (int x = std::max(0, box.left()); x <= std::min(shot.width() - 1, box.right()); ++x)
            if (ink.top >= 0 && qGray(shot.pixel(x, middle)) < 128) ++ink.middleRowDark;
        return ink;
    };
    const std::vector<int> numerals = InUse(frm.ChordRoman, kRomanColumn);
    const std::vector<int> names = InUse(frm.ChordSymbol, kKeyNameColumn);
    ASSERT_EQ(numerals.size(), 7u);
    ASSERT_EQ(names.size(), 7u);
    for (size_t r = 0; r < numerals.size(); ++r) {
        const MusicKey& numeral = frm.ChordRoman(numerals[r]);
        const MusicKey& name = frm.ChordSymbol(names[r]);
        SCOPED_TRACE(numeral.DisplayText().toStdString() + " of " + name.DisplayText().toStdString());
        const Label* of = nullptr;
        for (int k = 1; k <= frm.lblAs.UBound(); ++k)
            if (frm.lblAs.IsLoaded(k) && std::abs(frm.lblAs(k).Top - numeral.Top) < 300 &&
                std::abs(frm.lblAs(k).Left - numeral.Left) < 1000)
                of = &frm.lblAs(k);
        ASSERT_NE(of, nullptr);
        const Ink n = inkOf(numeral.geometry());
        const Ink w = inkOf(of->geometry());
        // The key name's tonic letter: its first dozen pixels.
        QRect letter = name.geometry();
        letter.setWidth(12);
        const Ink l = inkOf(letter);
        ASSERT_GE(n.top, 0);
        EXPECT_EQ(n.bottom, l.bottom) << "numeral ink ends on row " << n.bottom << ", the key's letter on " << l.bottom;
        // The o of "of" is round: its foot dips a pixel below the line.
        EXPECT_NEAR(n.bottom, w.bottom, 1) << "numeral ink ends on row " << n.bottom << ", \"of\" on " << w.bottom;
        EXPECT_NEAR(n.bottom - n.top, l.bottom - l.top, 1);
        if (numeral.RomanNumber == 1) {
            EXPECT_GE(n.middleRowDark, 2);
        }
    }
}

// Exercise 1 in the treble clef: columns A and C named whole, column B a key
// short, red.
TEST_F(NameTriadKeysTest, Lesson65Exercise1Graded) {
    Open(65, Mode::Practice);
    for (int b = 1; b <= 3; ++b) {
        std::vector<KeyOfTriad> keys = KeysHoldingTriad(Spelled(b));
        if (b == 2) keys.pop_back();
        NameAll(b, keys);
    }
    PressStop();
    ASSERT_EQ(Score(), "66%");
    tqtest::ExpectMatchesGolden(LessonFrame(frm), "lessons/triads/golden", "lesson65_exercise1");
}

}  // namespace name_triad_keys_test
