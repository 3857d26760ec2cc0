// Lesson 58, accidentals for given triads: the triads the generator writes,
// and accidentals added the student's way and graded against the key each
// triad's root names.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/triad_writer.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"
#include "theory/pitch.h"

namespace triad_accidentals_test {

using namespace tq;

namespace {

struct TriadAccidentalsTest : tqtest::TriadLessonTest {
    static int Root(int b) { return 3 * b - 5; }
    std::vector<int> NotesOf(int b) {
        std::vector<int> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == QString::number(b)) r.push_back(i);
        return r;
    }
    int Letter(int i, int b) { return LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(b)); }
    // The bar's lowest note.
    int Lowest(int b) {
        const std::vector<int> notes = NotesOf(b);
        return *std::max_element(notes.begin(), notes.end(),
                                 [&](int x, int y) { return frm.NoteSymbol(x).Top < frm.NoteSymbol(y).Top; });
    }
    // The bar whose root is on `letter`, 0 when none.
    int BarWithRoot(int letter, int chordNotes = 0) {
        for (int b = 2; b <= 8; ++b)
            if (Letter(Root(b), b) == letter && (chordNotes == 0 || frm.ChordSymbol(b).ChordNotes == chordNotes))
                return b;
        return 0;
    }
    // Puts the accidentals the bar's recorded key gives its notes, with the
    // Accidentals palette.
    void AnswerBar(int b) {
        const MusicKey& chord = frm.ChordSymbol(b);
        for (int i : NotesOf(b)) {
            const int accidental = chord.GetNoteAccidental(Letter(i, b));
            if (accidental != accNone && accidental != accNatural) WriteAccidental(i, accidental);
        }
    }
};

}  // namespace

// Seven triads of seven keys, one a bar, no accidental on any note: the
// root written first (3t - 2), the other two spelling the triad of its
// letter in the recorded position; the record hidden.
TEST_F(TriadAccidentalsTest, SevenTriadsOfDifferentKeysWithoutAccidentals) {
    std::set<int> positions;
    for (int counter = 2; counter <= 5; ++counter) {
        SCOPED_TRACE(counter);
        OpenAt(58, counter, Mode::Practice);
        EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
                  counter < 4 ? "58. Add accidentals where necessary to make each of these a major triad."
                              : "58. Add accidentals where necessary to make each of these a minor triad.");
        for (int run = 0; run < 20; ++run) {
            if (run > 0) CurrentLesson().generate(frm);
            EXPECT_EQ(frm.ClefSymbol(1).Clef, counter % 2 == 0 ? clefTreble : clefBass);
            std::vector<int> all = InUseIndexes(frm.NoteSymbol, kNoteColumn);
            ASSERT_EQ(all.size(), 21u);
            EXPECT_EQ(all.back(), 21);
            std::set<int> keys;
            for (int b = 2; b <= 8; ++b) {
                const MusicKey& chord = frm.ChordSymbol(b);
                EXPECT_FALSE(chord.Visible);
                EXPECT_EQ(chord.ScaleMode, counter < 4 ? 0 : 1);
                keys.insert(chord.KeyScale);
                const std::vector<int> notes = NotesOf(b);
                ASSERT_EQ(notes.size(), 3u) << b;
                EXPECT_EQ(notes.front(), Root(b));
                std::set<int> letters;
                for (int i : notes) {
                    EXPECT_EQ(frm.NoteSymbol(i).AccidentalName, accNone);
                    letters.insert(Letter(i, b));
                }
                const int root = Letter(Root(b), b);
                EXPECT_EQ(root, chord.GetRootNote());
                EXPECT_EQ(letters, (std::set<int>{root, LetterAbove(root, 2), LetterAbove(root, 4)}));
                const int position = LettersBetween(root, Letter(Lowest(b), b)) / 2;
                positions.insert(position);
                constexpr int kChordNotes[] = {21, 33, 41};
                EXPECT_EQ(chord.ChordNotes, kChordNotes[position]);
            }
            EXPECT_EQ(keys.size(), 7u);
        }
    }
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2}));
}

TEST_F(TriadAccidentalsTest, EveryTriadRightScoresFullMarksAndIsSaved) {
    Open(58, Mode::Test);
    for (int b = 2; b <= 8; ++b) AnswerBar(b);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    EXPECT_EQ(SavedLine(58), "L3S100M1Q1");
    for (int counter : {3, 4, 5}) {
        SCOPED_TRACE(counter);
        OpenAt(58, counter, Mode::Test);
        for (int b = 2; b <= 8; ++b) AnswerBar(b);
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    }
}

// The key comes from the root as the student leaves it: any triad of the
// asked kind on the written letters scores; a root naming no key of the
// kind fails. Each row: the mode, the root letter (and position) looked
// for, the accidental put on each letter, and whether it scores.
TEST_F(TriadAccidentalsTest, TheRootAsLeftNamesTheKey) {
    constexpr int C = 1, D = 2, E = 3, F = 4, G = 5, A = 6, B = 7;
    struct Case {
        const char* name;
        bool minor;
        int root;
        int chordNotes;  // 0: any position
        std::map<int, int> accidentals;
        bool right;
    };
    const Case cases[] = {
        {"D F sharp A", false, D, 0, {{F, accSharp}}, true},
        {"D flat F A flat", false, D, 0, {{D, accFlat}, {A, accFlat}}, true},
        {"D sharp F double sharp A sharp", false, D, 0, {{D, accSharp}, {F, accDoubleSharp}, {A, accSharp}}, false},
        {"D F A as it stands", false, D, 0, {}, false},
        {"E G B minor, first inversion, untouched", true, E, 33, {}, true},
        {"E G B minor with G sharp", true, E, 0, {{G, accSharp}}, false},
        {"E G sharp B major", false, E, 0, {{G, accSharp}}, true},
        {"E flat G B flat major", false, E, 0, {{E, accFlat}, {B, accFlat}}, true},
        {"C E G major, an unneeded natural", false, C, 0, {{E, accNatural}}, false},
    };
    (void)F;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int b = 0;
        OpenUntil(58, Mode::Practice, [&] {
            if ((frm.nExerciseCounter >= 4) != c.minor) frm.nExerciseCounter = c.minor ? 4 : 2;
            b = BarWithRoot(c.root, c.chordNotes);
            return b != 0 && (frm.ChordSymbol(b).ScaleMode != 0) == c.minor;
        });
        for (int i : NotesOf(b)) {
            const auto a = c.accidentals.find(Letter(i, b));
            if (a != c.accidentals.end()) frm.NoteSymbol(i).AccidentalName = a->second;
        }
        PressStop();
        for (int i : NotesOf(b))
            c.right ? ExpectUnmarked(frm.NoteSymbol(i)) : ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
    }
}

// One triad left without its accidentals costs that triad alone; grading moves
// no note, whatever grab point the student's last press left.
TEST_F(TriadAccidentalsTest, AWrongTriadFailsAloneAndGradingMovesNoNote) {
    // Bar 3 untouched is no triad of the asked kind (G B D passes as G
    // major whatever key it was drawn from).
    auto needsAccidental = [&] {
        const int root = Letter(Root(3), 3);
        auto above = [&](int steps) {
            return (PitchOfLetter(LetterAbove(root, steps), accNone) - PitchOfLetter(root, accNone) + 12) % 12;
        };
        return above(2) != (frm.ChordSymbol(3).ScaleMode != 0 ? 3 : 4) || above(4) != 7;
    };
    OpenUntil(58, Mode::Practice, needsAccidental);
    for (int b = 2; b <= 8; ++b)
        if (b != 3) AnswerBar(b);
    std::vector<double> tops;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) tops.push_back(frm.NoteSymbol(i).Top);
    frm.nGrabX = 200;
    frm.nGrabY = 300;
    // Graded while a drag is under way (the pointer still down on a note).
    g.fMouseIsDown = true;
    CurrentLesson().check(frm);
    g.fMouseIsDown = false;
    std::vector<double> after;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) after.push_back(frm.NoteSymbol(i).Top);
    EXPECT_EQ(after, tops);
    EXPECT_EQ(Score(), "85%");
    for (int i : NotesOf(3)) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
    for (int b : {2, 4, 5, 6, 7, 8})
        for (int i : NotesOf(b)) ExpectUnmarked(frm.NoteSymbol(i));
}

// Exercise 3 (minor, treble clef) graded with triad c made major, red.
TEST_F(TriadAccidentalsTest, Exercise3GradedLooksAsDrawn) {
    OpenAt(58, 4, Mode::Practice);
    for (int b = 2; b <= 8; ++b) AnswerBar(b);
    const int root = Letter(Root(4), 4);
    for (int i : NotesOf(4)) {
        if (Letter(i, 4) != LetterAbove(root, 2)) continue;
        const int third = frm.ChordSymbol(4).GetNoteAccidental(Letter(i, 4));
        WriteAccidental(i, third == accNone || third == accNatural ? accSharp : accNatural);
    }
    PressStop();
    ASSERT_EQ(Score(), "85%");
    if (qEnvironmentVariableIsSet("TONQUILL_SAVE_SCREENSHOTS")) frm.grab().toImage().save("lesson58_window.png");
    QImage img(13800 / 15, 2600 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/triads/golden", "lesson58_exercise3");
}

}  // namespace triad_accidentals_test
