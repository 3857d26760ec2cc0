// Lesson 66, one triad common to several keys: the keys each row lists for
// its triad, the exercises laid out over many seeds, and grading the triads
// written with the palettes on the rows' bars.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/common_triad.h"
#include "lessons/triads/name_triad_keys.h"
#include "lessons/triads/triad_writer.h"
#include "platform/random.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"

namespace common_triad_test {

using namespace tq;

namespace {

// The lesson frame as the student sees it.
QImage LessonFrame(tq::frmTonquill& frm) {
    QImage img(13800 / 15, 4650 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    return img;
}

struct CommonTriadTest : tqtest::TriadLessonTest {
    void Generate(int counter) {
        frm.nExerciseCounter = counter;
        Lessons()[66].generate(frm);
    }
    // The entries of row m, in order.
    std::vector<int> Entries(int m) {
        std::vector<int> r;
        for (int i = 1; i <= frm.ChordSymbol.UBound(); ++i)
            if (frm.ChordSymbol.IsLoaded(i) && frm.ChordSymbol(i).Tag.v() == QString::number(m)) r.push_back(i);
        return r;
    }
    // The triad an entry names, as its notes are spelled.
    static std::vector<SpelledNote> Spelled(const MusicKey& entry) {
        std::vector<SpelledNote> s;
        const int root = entry.GetRootNote();
        for (int member : {0, 2, 4}) {
            const int letter = LetterAbove(root, member);
            const int acc = entry.GetNoteAccidental(letter);
            s.push_back({letter, acc == accNatural ? accNone : acc});
        }
        return s;
    }
    // Row m's triad as a student writes it with the pointer: the root by a
    // press on the bar, the third and fifth by presses in the root's column
    // `intoColumn` twips right of its left edge (left of the head, where the
    // hand lands as often as on it), then each accidental on its note's head.
    void PointRow(int m, double intoColumn) {
        const std::vector<tqtest::ChordNote> notes = ExpectedTriad(frm.ChordSymbol(Entries(m)[0]), 0, false);
        const Staff& bar = frm.StaffLines(m + 1);
        auto stepY = [&](int step) { return bar.Top + 1050 - 75.0 * step; };
        ClickPaletteButton(PaletteId::Notes, "Whole");
        const std::vector<int> before = InUseNotes();
        ClickAt(bar.Left + 600, stepY(notes[0].step));
        const int root = NoteAddedSince(before);
        ASSERT_NE(root, 0) << "no root on row " << m;
        std::vector<int> written = {root};
        for (size_t k = 1; k < notes.size(); ++k) {
            const std::vector<int> had = InUseNotes();
            ClickAt(frm.NoteSymbol(root).Left + intoColumn, stepY(notes[k].step));
            written.push_back(NoteAddedSince(had));
            ASSERT_NE(written.back(), 0) << "no note at step " << notes[k].step << " on row " << m;
        }
        for (size_t k = 0; k < notes.size(); ++k)
            if (notes[k].accidental != accNone) WriteAccidental(written[k], notes[k].accidental);
    }
    std::vector<int> WriteRow(int m) {
        return WriteChord(m + 1, ExpectedTriad(frm.ChordSymbol(Entries(m)[0]), 0, false));
    }
};

}  // namespace

TEST_F(CommonTriadTest, TheDiminishedTriadOfAMajorListsItsThreeKeys) {
    // G sharp B D: VII of A major, II of F sharp minor, VII of A minor.
    Open(66, Mode::Practice);
    frm.ChordSymbol.UnloadAll();
    const struct {
        int degree, mode, key, raised;
    } expected[] = {{7, 0, 3, 0}, {2, 1, 3, 0}, {7, 1, 0, 1}};
    int column = 0;
    for (const auto& e : expected) {
        ++column;
        AddChordSymbol(column, column, 4, frm.ChordSymbol, e.degree, 3, e.mode, kDiminishedTriad, 100);
        const MusicKey& entry = frm.ChordSymbol(column);
        EXPECT_EQ(entry.KeyScale, e.key);
        EXPECT_EQ(entry.ScaleMode, e.mode);
        EXPECT_EQ(entry.RomanNumber, e.degree);
        EXPECT_EQ(entry.ChordRaisedNotes, e.raised);
        EXPECT_EQ(entry.Tag.v(), "4");
        EXPECT_EQ(entry.Top, frm.ChordSymbol(0).Top + 350 * 3 + 15);
        EXPECT_EQ(entry.Left, frm.ChordSymbol(0).Left - 1800 + 1100 * (column - 1));
        EXPECT_EQ(Spelled(entry), (std::vector<SpelledNote>{{5, accSharp}, {7, accNone}, {2, accNone}}));
    }
    // The whole name does not fit the column: the letter's case tells the
    // mode.
    EXPECT_EQ(frm.ChordSymbol(1).DisplayText(), "VII of A");
    EXPECT_EQ(frm.ChordSymbol(2).DisplayText(), "II of f#");
    frm.ChordSymbol(1).Width = 3000;
    EXPECT_EQ(frm.ChordSymbol(1).DisplayText(), "VII of A major");
}

TEST_F(CommonTriadTest, EveryRowListsExactlyTheKeysOfOneTriadAndNoTwoRowsShareOne) {
    Open(66, Mode::Practice);
    std::set<size_t> sizes;
    for (int seed = 1; seed <= 60; ++seed) {
        Randomize(seed);
        Generate(2 + seed % 4);
        std::set<std::vector<int>> triads;
        for (int m = 1; m <= 7; ++m) {
            const std::vector<int> entries = Entries(m);
            ASSERT_FALSE(entries.empty()) << "seed " << seed << " row " << m;
            sizes.insert(entries.size());
            const std::vector<SpelledNote> triad = Spelled(frm.ChordSymbol(entries[0]));
            std::vector<KeyOfTriad> listed;
            for (int i : entries) {
                const MusicKey& entry = frm.ChordSymbol(i);
                EXPECT_EQ(Spelled(entry), triad) << "seed " << seed << " row " << m << " entry " << i;
                EXPECT_GE(entry.KeyScale, -7);
                EXPECT_LE(entry.KeyScale, 7);
                listed.push_back({entry.KeyScale, entry.ScaleMode, entry.RomanNumber});
            }
            std::sort(listed.begin(), listed.end(), [](const KeyOfTriad& a, const KeyOfTriad& b) {
                return std::tie(a.key, a.mode, a.degree) < std::tie(b.key, b.mode, b.degree);
            });
            EXPECT_EQ(listed, KeysHoldingTriad(triad)) << "seed " << seed << " row " << m;
            std::vector<int> spelled;
            for (const SpelledNote& n : triad) spelled.push_back(10 * n.letter + n.accidental);
            triads.insert(spelled);
        }
        EXPECT_EQ(triads.size(), 7u) << "seed " << seed;
    }
    EXPECT_EQ(sizes, (std::set<size_t>{1, 3, 5}));
}

// A row's list of keys reads as a list: the white between one entry's last
// ink and the next entry's first is wider than any word space inside an
// entry ("VII of" to "F♯", 8 px at most), also after an entry ending in a
// sign that reaches to the end of its column, so "VII of F♯  II of d♯"
// never runs together. Measured along the entries' line of text as drawn.
TEST_F(CommonTriadTest, EachRowsKeysStandApartWiderThanTheirWordSpaces) {
    constexpr int kWidestInnerSpace = 8;
    Open(66, Mode::Practice);
    int measured = 0;
    for (int seed = 1; seed <= 30; ++seed) {
        Randomize(seed);
        Generate(2 + seed % 4);
        const QImage shot = LessonFrame(frm);
        for (int m = 1; m <= 7; ++m) {
            const std::vector<int> entries = Entries(m);
            for (size_t j = 1; j < entries.size(); ++j) {
                const MusicKey& before = frm.ChordSymbol(entries[j - 1]);
                const MusicKey& next = frm.ChordSymbol(entries[j]);
                const int baseline = static_cast<int>((next.Top + next.Height + 15.0 * next.TextTop) / 15.0);
                auto inkAt = [&](int x) {
                    for (int y = baseline - 13; y <= baseline + 4; ++y)
                        if (qGray(shot.pixel(x, y)) < 160) return true;
                    return false;
                };
                // The next entry's first ink, then the white back to the ink
                // before it.
                int x = static_cast<int>((next.Left + next.TextStart()) / 15.0) - 2;
                while (x < shot.width() - 1 && !inkAt(x)) ++x;
                int white = 0;
                while (x > 1 && !inkAt(x - 1)) --x, ++white;
                ++measured;
                EXPECT_GT(white, kWidestInnerSpace) << "seed " << seed << " row " << m << ": ["
                                                    << before.DisplayText().toStdString() << "] then ["
                                                    << next.DisplayText().toStdString() << "]";
            }
        }
    }
    EXPECT_GT(measured, 100);
}

TEST_F(CommonTriadTest, AllRowsWrittenRightScoreAll) {
    OpenAt(66, 3, Mode::Test);  // exercise 2, bass clef
    ASSERT_EQ(frm.ClefSymbol(1).Clef, clefBass);
    for (int m = 1; m <= 7; ++m) WriteRow(m);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i = 1; i <= frm.ChordSymbol.UBound(); ++i)
        if (frm.ChordSymbol.IsLoaded(i)) ExpectUnmarked(frm.ChordSymbol(i));
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
}

TEST_F(CommonTriadTest, AWrongTriadFailsEveryEntryOfItsRowOnly) {
    OpenAt(66, 4, Mode::Test);  // exercise 3, alto clef
    for (int m = 1; m <= 7; ++m) {
        if (m != 5) {
            WriteRow(m);
            continue;
        }
        // Row e: the right letters without their accidentals, or with a
        // sharp on the root where it has none.
        std::vector<tqtest::ChordNote> notes = ExpectedTriad(frm.ChordSymbol(Entries(m)[0]), 0, false);
        notes[0].accidental = notes[0].accidental == accNone || notes[0].accidental == accNatural ? accSharp : accNone;
        WriteChord(m + 1, notes);
    }
    PressStop();
    EXPECT_EQ(Score(), "85%");
    for (int m = 1; m <= 7; ++m)
        for (int i : Entries(m)) {
            if (m == 5)
                ExpectMarked(frm.ChordSymbol(i), kIncorrectTriad);
            else
                ExpectUnmarked(frm.ChordSymbol(i));
        }
}

// Many exercises in each clef, every row written right with the pointer;
// row a)'s bar is the one that joins the clef's.
TEST_F(CommonTriadTest, EveryRowWrittenWithThePointerScoresAll) {
    OpenAt(66, 2, Mode::Practice);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Randomize(seed);
        Generate(2 + static_cast<int>(seed % 4));
        for (int m = 1; m <= 7; ++m) PointRow(m, 100.0 + 200.0 * (seed % 3));
        PressStop();
        EXPECT_EQ(Score().toStdString(), "100%") << "seed " << seed;
        for (int i = 1; i <= frm.ChordSymbol.UBound(); ++i)
            if (frm.ChordSymbol.IsLoaded(i)) {
                SCOPED_TRACE("seed " + std::to_string(seed));
                ExpectUnmarked(frm.ChordSymbol(i));
            }
    }
}

// Exercise 2 in the bass clef: every row written, row c) without its
// accidentals on the root, red.
TEST_F(CommonTriadTest, Lesson66Exercise2Graded) {
    OpenAt(66, 3, Mode::Practice);
    for (int m = 1; m <= 7; ++m) {
        std::vector<tqtest::ChordNote> notes = ExpectedTriad(frm.ChordSymbol(Entries(m)[0]), 0, false);
        if (m == 3) notes[0].accidental = notes[0].accidental == accSharp ? accFlat : accSharp;
        WriteChord(m + 1, notes);
    }
    PressStop();
    ASSERT_EQ(Score(), "85%");
    tqtest::ExpectMatchesGolden(LessonFrame(frm), "lessons/triads/golden", "lesson66_exercise2");
}

}  // namespace common_triad_test
