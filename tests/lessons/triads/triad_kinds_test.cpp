// Lesson 63, four kinds of triads on a note: the exercises the generator
// lays out over fixed seeds, the given notes' rows graded against hand-spelled
// triads, and whole exercises written the student's way.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/triad_kinds.h"
#include "lessons/triads/triad_writer.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"

namespace triad_kinds_test {

using namespace tq;
using tqtest::ChordNote;

namespace {

int StaffOf(int row, int column) { return 5 * (row - 1) + 1 + column; }
int GivenNote(int row, int column) { return 4 * (row - 1) + column; }

struct TriadKindsTest : tqtest::TriadLessonTest {
    // The exercise laid out again from `seed`, as the lesson's own
    // generator lays it out at the current counter.
    void Regenerate(unsigned seed) {
        Randomize(seed);
        SetupWriteTriadKinds(frm, frm.NoteSymbol, frm.Bar, frm.ClefSymbol, frm.ChordSymbol, frm.lblAs, frm.StaffLines,
                             frm.lblMusic);
    }
    // The first seed whose exercise has a row in `key`; that row.
    int RowInKey(int key) {
        for (unsigned seed = 1; seed <= 400; ++seed) {
            Regenerate(seed);
            for (int r = 1; r <= 4; ++r)
                if (frm.ChordSymbol(r + 1).KeyScale == key) return r;
        }
        ADD_FAILURE() << "no row in key " << key;
        return 0;
    }
    int LetterOf(int note, int row, int column) {
        return LetterIndexAtStep(frm, note, frm.NoteSymbol, frm.ClefSymbol(row), frm.StaffLines(StaffOf(row, column)));
    }
    // The two notes the student adds to a given note, each a letter, steps
    // from the given note and an accidental.
    std::vector<int> Complete(int row, int column, const std::vector<ChordNote>& notes) {
        return AddToNote(GivenNote(row, column), 0, notes);
    }
};

}  // namespace

TEST(TriadKinds, ColumnHeadingsAndAlterations) {
    const char* headings[4][3] = {{"+", "M", "maj"}, {"-", "m", "min"}, {"x", "A", "aug"}, {"\u00b0", "d", "dim"}};
    for (int c = 1; c <= 4; ++c)
        for (int term = 1; term <= 3; ++term)
            EXPECT_EQ(TriadKindHeading(c, term), QString::fromUtf8(headings[c - 1][term - 1])) << c << " " << term;
    EXPECT_EQ(TriadKindHeading(1, 0), "");
    EXPECT_EQ(TriadKindHeading(5, 1), "");

    // Each column's alteration of C major's tonic triad spells the kind, with
    // C as root above and G as fifth below.
    const struct {
        int column;
        bool below;
        int root, third, fifth;  // accidentals of C, E, G
    } cases[] = {
        {1, false, accNone, accNone, accNone},  {2, false, accNone, accFlat, accNone},
        {3, false, accNone, accNone, accSharp}, {4, false, accNone, accFlat, accFlat},
        {1, true, accNone, accNone, accNone},   {2, true, accNone, accFlat, accNone},
        {3, true, accFlat, accFlat, accNone},   {4, true, accSharp, accNone, accNone},
    };
    MusicKey key;
    key.KeyScale = 0;
    key.RomanNumber = 1;
    key.ChordNotes = 21;
    for (const auto& c : cases) {
        const KindAlteration a = ColumnAlteration(c.column, c.below);
        key.ChordRaisedNotes = a.raised;
        key.ChordLoweredNotes = a.lowered;
        EXPECT_EQ(key.GetNoteAccidental(1), c.root) << c.column << " " << c.below;
        EXPECT_EQ(key.GetNoteAccidental(3), c.third) << c.column << " " << c.below;
        EXPECT_EQ(key.GetNoteAccidental(5), c.fifth) << c.column << " " << c.below;
    }
}

TEST_F(TriadKindsTest, EveryExerciseGivesFourRowsOfDistinctKeysInTheirClef) {
    for (int counter = 2; counter <= 5; ++counter) {
        OpenAt(63, counter, Mode::Practice);
        const bool below = counter >= 4;
        const bool treble = counter % 2 == 0;
        EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
                  QString("63. Write four different kinds of triads, in root position, %1 each of the following notes "
                          "as indicated.")
                      .arg(below ? "BELOW" : "ABOVE"));
        for (unsigned seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << "counter " << counter << " seed " << seed);
            Regenerate(seed);
            ASSERT_EQ(frm.StaffLines.UBound(), 20);
            for (int i = 1; i <= 20; ++i) {
                const Staff& s = frm.StaffLines(i);
                EXPECT_EQ(s.Top, 465 + (i - 1) / 5 * 1875);
                EXPECT_EQ(s.Left, (i - 1) % 5 == 0 ? 120 : 120 + (i - 1) % 5 * 1800 - 1000);
                EXPECT_EQ(s.Width, (i - 1) % 5 == 0 ? 900 : 1800);
            }
            for (int c = 1; c <= 4; ++c) {
                EXPECT_EQ(frm.Bar(c).Left, 2435 + (c - 1) * 1800 + 230);
                EXPECT_EQ(frm.Bar(c).SegmentCount(), 4);
                EXPECT_EQ(frm.lblAs(c).Caption, TriadKindHeading(c, g.nIntervalTerm));
                EXPECT_EQ(frm.lblAs(c).Top, 15);
            }
            std::set<int> keys;
            for (int r = 1; r <= 4; ++r) {
                const MusicKey& key = frm.ChordSymbol(r + 1);
                keys.insert(key.KeyScale);
                EXPECT_FALSE(key.Visible);
                EXPECT_EQ(key.ScaleMode, 0);
                EXPECT_EQ(key.RomanNumber, 1);
                EXPECT_EQ(key.ChordNotes, 21);
                EXPECT_EQ(frm.ClefSymbol(r).Clef, treble ? clefTreble : clefBass);
                // The given note: the key's tonic (above) or its fifth
                // (below), with the accidental the key gives it, in all four
                // bars alike.
                const int tonic = TonicLetterOfMajor(key.KeyScale);
                const int letter = below ? LetterAbove(tonic, 4) : tonic;
                for (int c = 1; c <= 4; ++c) {
                    const Note& note = frm.NoteSymbol(GivenNote(r, c));
                    EXPECT_EQ(note.Tag.v(), QString::number(StaffOf(r, c)));
                    EXPECT_EQ(LetterOf(GivenNote(r, c), r, c), letter);
                    EXPECT_EQ(note.AccidentalName, SignatureAccidental(letter, key.KeyScale));
                }
            }
            EXPECT_EQ(keys.size(), 4u);
        }
    }
}

// The first draw of a row's key never gives five to seven flats; only a
// redraw after a repeat can.
TEST_F(TriadKindsTest, OnlyARedrawGivesFiveToSevenFlats) {
    OpenAt(63, 2, Mode::Practice);
    std::set<int> firstRowKeys, allKeys;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Regenerate(seed);
        firstRowKeys.insert(frm.ChordSymbol(2).KeyScale);
        for (int r = 1; r <= 4; ++r) allKeys.insert(frm.ChordSymbol(r + 1).KeyScale);
    }
    EXPECT_EQ(*firstRowKeys.begin(), -4);
    EXPECT_EQ(*firstRowKeys.rbegin(), 7);
    EXPECT_TRUE(allKeys.count(-5) || allKeys.count(-6) || allKeys.count(-7));
}

// Exercise 1, a row in F sharp major: F♯ A♯ C♯, F♯ A C♯, F♯ A♯ C𝄪, F♯ A C.
TEST_F(TriadKindsTest, Exercise1RowOfFSharpGradedAgainstHandSpelledTriads) {
    OpenAt(63, 2, Mode::Practice);
    const int r = RowInKey(6);
    ASSERT_NE(r, 0);
    ASSERT_EQ(LetterOf(GivenNote(r, 1), r, 1), 4);
    ASSERT_EQ(frm.NoteSymbol(GivenNote(r, 1)).AccidentalName, accSharp);
    const int A = 6, C = 1;
    const std::vector<ChordNote> columns[4] = {
        {{A, 2, accSharp}, {C, 4, accSharp}},
        {{A, 2, accNone}, {C, 4, accSharp}},
        {{A, 2, accSharp}, {C, 4, accDoubleSharp}},
        {{A, 2, accNone}, {C, 4, accNone}},
    };
    for (int c = 1; c <= 4; ++c) Complete(r, c, columns[c - 1]);
    // Another row's augmented bar holds its major triad.
    const int other = r == 1 ? 2 : 1;
    const MusicKey& key = frm.ChordSymbol(other + 1);
    const int tonic = LetterOf(GivenNote(other, 3), other, 3);
    const int third = LetterAbove(tonic, 2), fifth = LetterAbove(tonic, 4);
    const std::vector<int> major =
        Complete(other, 3, {{third, 2, key.GetNoteAccidental(third)}, {fifth, 4, key.GetNoteAccidental(fifth)}});
    PressStop();
    EXPECT_EQ(Score(), "25%");
    for (int c = 1; c <= 4; ++c) ExpectUnmarked(frm.NoteSymbol(GivenNote(r, c)));
    ExpectMarked(frm.NoteSymbol(GivenNote(other, 3)), kIncorrectTriad);
    for (int i : major) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
}

// Exercise 4, a row in D major under the bass clef: the given A is the
// fifth of D F♯ A, D F A, D♭ F A, D♯ F♯ A.
TEST_F(TriadKindsTest, Exercise4RowOfDGradedAgainstHandSpelledTriadsBelowTheNote) {
    OpenAt(63, 5, Mode::Practice);
    const int r = RowInKey(2);
    ASSERT_NE(r, 0);
    ASSERT_EQ(LetterOf(GivenNote(r, 1), r, 1), 6);
    const int D = 2, F = 4;
    const std::vector<ChordNote> columns[4] = {
        {{D, -4, accNone}, {F, -2, accSharp}},
        {{D, -4, accNone}, {F, -2, accNone}},
        {{D, -4, accFlat}, {F, -2, accNone}},
        {{D, -4, accSharp}, {F, -2, accSharp}},
    };
    for (int c = 1; c <= 4; ++c) Complete(r, c, columns[c - 1]);
    PressStop();
    EXPECT_EQ(Score(), "25%");
    for (int c = 1; c <= 4; ++c) ExpectUnmarked(frm.NoteSymbol(GivenNote(r, c)));
}

// Exercise 1 in the second terminology, every bar but one written: the
// untouched bar's given note turns red.
TEST_F(TriadKindsTest, Exercise1InTheSecondTerminologyWithOneBarUntouched) {
    OpenAt(63, 2, Mode::Test);
    // The player changes the terminology; the next exercise heads its
    // columns in it.
    g.nIntervalTerm = 2;
    Regenerate(1);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(frm.lblAs(c).Caption, TriadKindHeading(c, 2));
    ASSERT_EQ(frm.lblAs(1).Caption, "M");
    MusicKey spelled;
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            if (r == 3 && c == 2) continue;
            spelled.KeyScale = frm.ChordSymbol(r + 1).KeyScale.v();
            spelled.RomanNumber = 1;
            spelled.ChordNotes = 21;
            spelled.ChordRaisedNotes = ColumnAlteration(c, false).raised;
            spelled.ChordLoweredNotes = ColumnAlteration(c, false).lowered;
            const int root = LetterOf(GivenNote(r, c), r, c);
            const int third = LetterAbove(root, 2), fifth = LetterAbove(root, 4);
            Complete(r, c, {{third, 2, spelled.GetNoteAccidental(third)}, {fifth, 4, spelled.GetNoteAccidental(fifth)}});
        }
    PressStop();
    EXPECT_EQ(Score(), "93%");
    ExpectMarked(frm.NoteSymbol(GivenNote(3, 2)), kIncorrectTriad);
    ExpectUnmarked(frm.NoteSymbol(GivenNote(3, 1)));
    // Four earlier exercises at 80% and this one at 93%: 83% over five.
    EXPECT_EQ(SavedLine(63).toStdString(), "L3S83M1Q5");
}

}  // namespace triad_kinds_test
