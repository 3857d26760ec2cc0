// Lesson 55, a triad and its inversions on given notes: the given notes the
// generator lays out, and the six bars written the student's way and
// graded.
#include <QImage>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/expected_chord.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/chords_differ.h"
#include "lessons/triads/triad_inversions.h"
#include "lessons/triads/triad_writer.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"
#include "theory/pitch.h"

namespace triad_inversions_test {

using namespace tq;

namespace {

struct TriadInversionsTest : tqtest::TriadLessonTest {
    bool Minor() const { return frm.nExerciseCounter >= 4; }
    // The given note of the group of bar b.
    static int Given(int b) { return (b - 2) / 3 + 1; }
    int Step(int i, int t) { return NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(t)); }
    int Letter(int i, int t) { return LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(t)); }

    // The key whose tonic the given note of group g is, found by walking
    // the fifteen keys' tonics (C major's and A minor's moved along the
    // circle of fifths), not by the lesson's own key routines.
    int KeyOfGiven(int g) {
        const int t = 3 * g - 1;
        const int letter = Letter(g, t);
        const int pitch = PitchOfLetter(letter, frm.NoteSymbol(g).AccidentalName);
        for (int k = -7; k <= 7; ++k) {
            const int tonicLetter = LetterAbove(Minor() ? 6 : 1, ((4 * k) % 7 + 7) % 7);
            const int tonicPitch = (PitchOfLetter(Minor() ? 6 : 1, accNone) - 1 + 7 * k + 84) % 12 + 1;
            if (tonicLetter == letter && tonicPitch == pitch) return k;
        }
        return -99;
    }

    // The triad group g asks for, on a key element of the test's own.
    const MusicKey& Expected(int g) {
        DescribeChord(expected_, KeyOfGiven(g), Minor(), 1, 21, 0);
        return expected_;
    }
    MusicKey expected_;

    // Bar b's triad in its position; the root-position bar is written on
    // its given note.
    std::vector<int> WriteBar(int b, int position) {
        const int g = Given(b);
        std::vector<tqtest::ChordNote> notes = ExpectedTriad(Expected(g), position, false);
        if (b != 3 * g - 1 || position != 0) return WriteChord(b, notes);
        const int given = Step(g, b);
        const int shift = given - notes[0].step;
        for (auto& n : notes) n.step += shift;
        std::vector<int> written = AddToNote(g, given, {notes[1], notes[2]});
        written.insert(written.begin(), g);
        return written;
    }
    void WriteAll() {
        for (int b = 2; b <= 7; ++b) WriteBar(b, (b - 2) % 3);
    }
    std::vector<int> NotesOf(int b) {
        std::vector<int> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == QString::number(b)) r.push_back(i);
        return r;
    }
};

}  // namespace

// Every exercise: two given notes, the tonics of two different keys of the
// exercise's mode, with the accidental the key gives them, in the first bar
// of each group; treble and bass by turns; the groups parted by a double
// bar line.
TEST_F(TriadInversionsTest, TwoGivenTonicsOfDifferentKeysOfTheExercisesMode) {
    std::set<int> keysSeen[2];
    for (int counter = 2; counter <= 5; ++counter) {
        SCOPED_TRACE(counter);
        OpenAt(55, counter, Mode::Practice);
        const bool minor = counter >= 4;
        EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
                  minor ? "55. Write a 'minor' triad and its inversions on each of these notes."
                        : "55. Write a 'major' triad and its inversions on each of these notes.");
        for (int run = 0; run < 40; ++run) {
            if (run > 0) CurrentLesson().generate(frm);
            EXPECT_EQ(frm.ClefSymbol(1).Clef, counter % 2 == 0 ? clefTreble : clefBass);
            EXPECT_EQ(frm.StaffLines.UBound(), 7);
            EXPECT_EQ(frm.Bar(3).BarLineType, 1);
            EXPECT_EQ(frm.Bar(2).BarLineType, 0);
            ASSERT_EQ(InUseIndexes(frm.NoteSymbol, kNoteColumn), (std::vector<int>{1, 2}));
            EXPECT_EQ(frm.NoteSymbol(1).Tag.v(), "2");
            EXPECT_EQ(frm.NoteSymbol(2).Tag.v(), "5");
            const int k1 = KeyOfGiven(1), k2 = KeyOfGiven(2);
            EXPECT_NE(k1, -99);
            EXPECT_NE(k2, -99);
            EXPECT_NE(k1, k2);
            keysSeen[minor].insert(k1);
            keysSeen[minor].insert(k2);
            // Key 0: C4 or A3 in the treble clef, C3 or A2 in the bass.
            const int bottomLine = counter % 2 == 0 ? 3 : 5;  // E, G
            for (int g = 1; g <= 2; ++g) {
                if (KeyOfGiven(g) != 0) continue;
                const int step = Step(g, 3 * g - 1);
                EXPECT_EQ(LettersBetween(bottomLine, minor ? 6 : 1) - (counter % 2 == 0 ? 7 : 0), step);
            }
        }
    }
    for (const auto& seen : keysSeen) {
        EXPECT_TRUE(seen.count(7) && seen.count(-7)) << "the widest keys, C sharp / A sharp and C flat / A flat";
        EXPECT_EQ(*seen.begin(), -7);
        EXPECT_EQ(*seen.rbegin(), 7);
    }
}

TEST_F(TriadInversionsTest, EveryBarRightScoresFullMarksAndIsSaved) {
    for (int counter : {2, 3, 4, 5}) {
        SCOPED_TRACE(counter);
        OpenAt(55, counter, Mode::Test);
        WriteAll();
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    }
}

TEST_F(TriadInversionsTest, Exercise1RightIsSavedInTestMode) {
    Open(55, Mode::Test);
    WriteAll();
    PressStop();
    EXPECT_EQ(Score(), "100%");
    EXPECT_EQ(SavedLine(55), "L3S100M1Q1");
}

// A copy of an earlier bar of its group earns nothing and is red "Incorrect
// Notes."; the bar it copies scores. Each row: what bars 3 and 4 hold
// (their own triad, or a copy of the bar named), the score, and which bars
// are red with which text.
TEST_F(TriadInversionsTest, ACopyOfAnEarlierBarEarnsNothing) {
    struct Case {
        int bar3;  // 0: its own triad; else the bar it copies
        int bar4;
        const char* score;
        QString bar3Mark, bar4Mark;
    };
    const Case cases[] = {
        {0, 2, "83%", "", kIncorrectNotes},               // bar 4 copies bar 2
        {0, 3, "83%", "", kIncorrectNotes},               // bar 4 copies bar 3
        {2, 2, "66%", kIncorrectNotes, kIncorrectNotes},  // both copy bar 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Open(55, Mode::Practice);
        std::vector<int> bar2 = WriteBar(2, 0);
        auto copy = [&](int b, int of) {
            std::vector<tqtest::ChordNote> notes;
            const std::vector<int> source = of == 2 ? bar2 : NotesOf(of);
            for (int i : source)
                notes.push_back({Letter(i, of), Step(i, of), frm.NoteSymbol(i).AccidentalName});
            std::sort(notes.begin(), notes.end(), [](auto& a, auto& b) { return a.step < b.step; });
            WriteChord(b, notes);
        };
        if (c.bar3) copy(3, c.bar3); else WriteBar(3, 1);
        if (c.bar4) copy(4, c.bar4); else WriteBar(4, 2);
        WriteBar(5, 0);
        WriteBar(6, 1);
        WriteBar(7, 2);
        PressStop();
        EXPECT_EQ(Score(), QString(c.score));
        for (int i : NotesOf(2)) ExpectUnmarked(frm.NoteSymbol(i));
        for (int i : NotesOf(3))
            c.bar3Mark.isEmpty() ? ExpectUnmarked(frm.NoteSymbol(i)) : ExpectMarked(frm.NoteSymbol(i), c.bar3Mark);
        for (int i : NotesOf(4))
            c.bar4Mark.isEmpty() ? ExpectUnmarked(frm.NoteSymbol(i)) : ExpectMarked(frm.NoteSymbol(i), c.bar4Mark);
        for (int b = 5; b <= 7; ++b)
            for (int i : NotesOf(b)) ExpectUnmarked(frm.NoteSymbol(i));
    }
}

// Each bar gets one verdict: a wrong position, a bar short of a note, an
// empty bar fail that bar alone; nothing written scores nothing.
TEST_F(TriadInversionsTest, AWrongBarFailsAlone) {
    Open(55, Mode::Practice);
    PressStop();
    EXPECT_EQ(Score(), "0%");

    Open(55, Mode::Practice);
    WriteBar(2, 0);
    WriteBar(3, 2);  // the second inversion where the first is asked
    // Bar 4: the second inversion without its top note.
    std::vector<tqtest::ChordNote> two = ExpectedTriad(Expected(1), 2, false);
    two.pop_back();
    WriteChord(4, two);
    WriteBar(5, 0);
    WriteBar(6, 1);  // bar 7 left empty
    PressStop();
    EXPECT_EQ(Score(), "50%");
    for (int b : {3, 4})
        for (int i : NotesOf(b)) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
    for (int b : {2, 5, 6})
        for (int i : NotesOf(b)) ExpectUnmarked(frm.NoteSymbol(i));
}

// Grading reads the given notes' steps without dragging them along with
// the grab point the student's last press left.
TEST_F(TriadInversionsTest, GradingMovesNoNote) {
    Open(55, Mode::Practice);
    WriteAll();
    std::vector<double> tops;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) tops.push_back(frm.NoteSymbol(i).Top);
    frm.nGrabX = 200;
    frm.nGrabY = 300;
    // Graded while a drag is under way (the pointer still down on a note).
    g.fMouseIsDown = true;
    CurrentLesson().check(frm);
    g.fMouseIsDown = false;
    EXPECT_EQ(Score(), "100%");
    std::vector<double> after;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) after.push_back(frm.NoteSymbol(i).Top);
    EXPECT_EQ(after, tops);
}

// The given notes stay: the Eraser pressed on one leaves it and says why;
// on a note the student wrote it erases without a word.
TEST_F(TriadInversionsTest, TheEraserLeavesAGivenNoteAndSaysWhy) {
    Open(55, Mode::Practice);
    const std::vector<int> written = WriteBar(2, 0);
    const auto shown = [&] {
        std::vector<int> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Visible) r.push_back(i);
        return r;
    };
    const std::vector<int> before = shown();
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    for (int given : {1, 2}) {
        const QPointF head = frm.NoteSymbol(given).HeadRect().center();
        ClickAt(head.x(), head.y());
        EXPECT_TRUE(frm.NoteSymbol.IsLoaded(given) && g.SymbolInUse(given, kNoteColumn)) << given;
        EXPECT_EQ(frm.statusBar()->currentMessage(), "Given notes cannot be erased.") << given;
        EXPECT_EQ(shown(), before) << "the press erases nothing";
        frm.ClearStatusMessage();
    }
    int mine = 0;
    for (int i : written)
        if (i > 2 && mine == 0) mine = i;
    ASSERT_GT(mine, 0);
    const QPointF head = frm.NoteSymbol(mine).HeadRect().center();
    ClickAt(head.x(), head.y());
    EXPECT_FALSE(frm.NoteSymbol.IsLoaded(mine) && g.SymbolInUse(mine, kNoteColumn)) << "the written note is erased";
    EXPECT_EQ(frm.statusBar()->currentMessage(), "");
}

// Exercise 1 graded with bar 4 in root position instead of the second
// inversion, red.
TEST_F(TriadInversionsTest, Exercise1GradedLooksAsDrawn) {
    Open(55, Mode::Practice);
    for (int b = 2; b <= 7; ++b) WriteBar(b, b == 4 ? 0 : (b - 2) % 3);
    PressStop();
    ASSERT_EQ(Score(), "83%");
    if (qEnvironmentVariableIsSet("TONQUILL_SAVE_SCREENSHOTS")) frm.grab().toImage().save("lesson55_window.png");
    QImage img(12000 / 15, 2600 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/triads/golden", "lesson55_exercise1");
}

}  // namespace triad_inversions_test
