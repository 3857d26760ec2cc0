// Lesson 57, solving triads: the exercises the generator lays out over many
// fixed seeds, and the grading of root, kind and position tiles placed on
// the answer lines as the palettes place them.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/solve_tiles.h"
#include "lessons/triads/solve_triads.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace solve_triads_test {

using namespace tq;

namespace {

// What a written triad is, read from its notes alone: the root (its first
// note), its key and mode, and its position (which member is lowest).
struct Solution {
    int rootLetter = 0;
    int rootAccidental = accNone;  // as a key-name tile marks it: none, sharp or flat
    bool major = true;
    int keyScale = 0;
    int position = 0;
    std::vector<int> notes;  // element indexes, first written first
};

struct SolveTriadsTest : tqtest::SolveTriadLessonTest {
    std::vector<int> NotesOf(int t) {
        std::vector<int> notes;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == QString::number(t)) notes.push_back(i);
        return notes;
    }
    // The note's staff step as the canvas reads it.
    int Step(int i, int t) { return NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(t)); }
    int Letter(int i, int t) { return LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(t)); }
    int Sounding(int i, int t, int letter) {
        const int m = t - 1;
        if (frm.KeySign.IsLoaded(m)) return EffectiveAccidental(frm.NoteSymbol(i), letter, frm.KeySign(m).KeyNewMajor);
        return frm.NoteSymbol(i).AccidentalName;
    }

    Solution Solve(int t) {
        Solution s;
        s.notes = NotesOf(t);
        if (s.notes.size() != 3) return s;
        const int root = s.notes[0];
        s.rootLetter = Letter(root, t);
        s.rootAccidental = Sounding(root, t, s.rootLetter);
        const int pitch = PitchOfLetter(s.rootLetter, s.rootAccidental);
        // The third above the root: four semitones in major, three in minor.
        const int third = LetterAbove(s.rootLetter, 2);
        for (int i : s.notes)
            if (Letter(i, t) == third)
                s.major = (PitchOfLetter(third, Sounding(i, t, third)) - pitch + 12) % 12 == 4;
        s.keyScale = s.major ? KeySignatureOfMajor(pitch, LetterName(s.rootLetter))
                             : KeySignatureOfMinor(pitch, LetterName(s.rootLetter));
        const int lowest = *std::max_element(s.notes.begin(), s.notes.end(), [&](int a, int b) {
            return frm.NoteSymbol(a).Top < frm.NoteSymbol(b).Top;
        });
        const int bass = Letter(lowest, t);
        s.position = bass == s.rootLetter ? 0 : bass == third ? 1 : 2;
        return s;
    }

    // The right three answers of chord m, with kind and position words that
    // may be replaced.
    void Answer(int m, std::optional<QString> kind = std::nullopt, std::optional<QString> position = std::nullopt) {
        const Solution s = Solve(m + 1);
        const QString k = kind.value_or(s.major ? "maj" : "min");
        RootTile(m, s.rootLetter, s.rootAccidental, k == "min");
        KindTile(m, k);
        const char* words[] = {"Root", "First", "Second"};
        PositionTile(m, position.value_or(words[s.position]));
    }
};

}  // namespace

// Every exercise: seven triads of seven different keys, one a bar, each the
// tonic triad of a major or minor key in close position, its root written
// first; signatures only in exercises 3 and 4, the clef by the exercise.
TEST_F(SolveTriadsTest, SevenTonicTriadsOfDifferentKeysInEveryPosition) {
    std::set<int> positions, modes, allKeys;
    OpenAt(57, 2, Mode::Practice);
    for (int counter = 2; counter <= 5; ++counter) {
        for (unsigned seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << "counter " << counter << " seed " << seed);
            Randomize(seed);
            frm.nExerciseCounter = counter;
            Lessons()[57].generate(frm);
            const bool treble = counter % 2 == 0;
            EXPECT_EQ(frm.ClefSymbol(1).Clef, treble ? clefTreble : clefBass);
            EXPECT_EQ(frm.StaffLines(1).Width, 795);
            for (int r = 1; r <= 3; ++r) EXPECT_TRUE(frm.lblPunc(r).Visible);
            EXPECT_EQ(frm.lblPunc(3).Caption, "Position:");
            std::set<int> keys;
            for (int m = 1; m <= 7; ++m) {
                const int t = m + 1;
                const Solution s = Solve(t);
                ASSERT_EQ(s.notes.size(), 3u) << m;
                keys.insert(s.keyScale);
                allKeys.insert(s.keyScale);
                positions.insert(s.position);
                modes.insert(s.major);
                // The root stands on steps 1..7 of its staff; the other two
                // notes a third or fifth above it or a sixth or fourth below,
                // by the position.
                const int root = Step(s.notes[0], t);
                EXPECT_GE(root, 1);
                EXPECT_LE(root, 7);
                std::vector<int> others = {Step(s.notes[1], t) - root, Step(s.notes[2], t) - root};
                std::sort(others.begin(), others.end());
                const std::vector<std::vector<int>> shapes = {{2, 4}, {-5, -3}, {-3, 2}};
                EXPECT_EQ(others, shapes[static_cast<size_t>(s.position)]);
                EXPECT_EQ(frm.KeySign.IsLoaded(m), counter > 3);
                if (counter > 3) {
                    EXPECT_EQ(frm.KeySign(m).KeyNewMajor, s.keyScale);
                    EXPECT_EQ(frm.KeySign(m).Top, frm.KeySign(0).Top + (treble ? 0 : 150));
                }
                // The chord is the triad it appears to be.
                MusicKey expected;
                expected.KeyScale = s.keyScale;
                expected.ScaleMode = s.major ? 0 : 1;
                expected.ChordNotes = s.position == 0 ? 21 : s.position == 1 ? 33 : 41;
                EXPECT_TRUE(CheckTriad(frm, t, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(t), expected,
                                       s.position, counter > 3 ? std::optional<int>(0) : std::nullopt))
                    << "chord " << m;
                // Its answer lines: one column 1800 apart, 900 long, rows 400 apart.
                EXPECT_EQ(frm.lnLeger(m).X1, frm.lnLeger(0).X1 + 1800 * (m - 1) + 800);
                EXPECT_EQ(frm.LineBase(m).X1, frm.lnLeger(m).X1);
                EXPECT_EQ(frm.lnThird(m).X2, frm.lnLeger(m).X1 + 900);
                EXPECT_EQ(frm.LineBase(m).Y1, frm.LineBase(0).Y1 + 400);
                EXPECT_EQ(frm.lnThird(m).Y1, frm.lnThird(0).Y1 + 800);
            }
            EXPECT_EQ(keys.size(), 7u);
        }
    }
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(modes.size(), 2u);
    EXPECT_GE(allKeys.size(), 13u);
}

TEST_F(SolveTriadsTest, EveryTriadAnsweredRightScoresFullMarks) {
    for (int counter : {2, 4}) {
        SCOPED_TRACE(counter);
        OpenAt(57, counter, Mode::Practice);
        for (int m = 1; m <= 7; ++m) Answer(m);
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    }
}

// One triad answered wrong in each way costs that triad alone.
TEST_F(SolveTriadsTest, AWrongAnswerFailsItsTriadAlone) {
    struct Case {
        const char* what;
        int counter;
        std::optional<QString> kind, position;
        bool otherRoot = false;
        QString reason = kIncorrectTriad;
    };
    const Case cases[] = {
        {"the other mode", 2, "opposite", std::nullopt},
        {"aug", 2, "aug", std::nullopt},
        {"dim", 4, "dim", std::nullopt},
        {"another position", 2, std::nullopt, "other"},
        {"a position tile naming no position", 2, std::nullopt, "Third"},
        {"with signatures, a root tile of another letter", 4, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAt(57, c.counter, Mode::Practice);
        const Solution s = Solve(2);
        for (int m = 2; m <= 7; ++m) Answer(m);
        const char* words[] = {"Root", "First", "Second"};
        QString kind = c.kind.value_or(s.major ? "M" : "m");
        if (kind == "opposite") kind = s.major ? "m" : "M";
        QString position = c.position.value_or(words[s.position]);
        if (position == "other") position = words[(s.position + 1) % 3];
        RootTile(1, c.otherRoot ? LetterAbove(s.rootLetter, 1) : s.rootLetter, s.rootAccidental);
        KindTile(1, kind);
        PositionTile(1, position);
        PressStop();
        EXPECT_EQ(Score(), "85%");
        for (int i : s.notes) ExpectMarked(frm.NoteSymbol(i), c.reason);
        for (int i : Solve(3).notes) ExpectUnmarked(frm.NoteSymbol(i));
    }
}

// Unanswered triads stay red "Missing triad identification."; a second tile
// of a kind on a line is red and the first decides; a second Stop grades
// again and only refreshes the score's tool tip.
TEST_F(SolveTriadsTest, MissingAndDoubledAnswers) {
    OpenAt(57, 3, Mode::Practice);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectMarked(frm.NoteSymbol(i), kMissingTriadIdentification);

    OpenAt(57, 3, Mode::Practice);
    const Solution s = Solve(2);
    RootTile(1, LetterAbove(s.rootLetter, 3), accNone);  // behind the right one put next: red, earns nothing
    Answer(1);
    KindTile(2, "maj");                                   // chord 2 lacks its other answers
    PressStop();
    EXPECT_EQ(Score(), "14%");
    for (int i : s.notes) ExpectUnmarked(frm.NoteSymbol(i));
    int red = 0;
    for (int i : InUseIndexes(frm.ChordSymbol, 1)) red += frm.ChordSymbol(i).ToolTipText.v() == kIncorrectTriad;
    EXPECT_EQ(red, 1);
    for (int i : Solve(3).notes) ExpectMarked(frm.NoteSymbol(i), kMissingTriadIdentification);
    PressStop();
    EXPECT_EQ(Score(), "14%");
}

// Exercise 3 as the student sees it: the bars' signatures, six triads
// answered right, the first answered as the other mode and red.
TEST_F(SolveTriadsTest, Exercise3AnsweredLooksAsDrawn) {
    OpenAt(57, 4, Mode::Practice);
    const Solution first = Solve(2);
    Answer(1, first.major ? "min" : "maj");
    for (int m = 2; m <= 7; ++m) Answer(m);
    PressStop();
    ASSERT_EQ(Score(), "85%");
    QImage img(13800 / 15, 5000 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/triads/golden", "lesson57_exercise3");
}

// The triads here are never diminished: a minor triad answered "dim" (or
// "d", or the degree sign) is wrong, though the kind's mode is minor.
TEST_F(SolveTriadsTest, AMinorTriadAnsweredDiminishedIsWrong) {
    for (const char* dim : {"dim", "d", "\u00b0"}) {
        SCOPED_TRACE(dim);
        OpenAt(57, 2, Mode::Practice);
        int minor = 0;
        for (int m = 1; m <= 7 && minor == 0; ++m)
            if (!Solve(m + 1).major) minor = m;
        ASSERT_NE(minor, 0) << "the exercise holds a minor triad";
        for (int m = 1; m <= 7; ++m) Answer(m, m == minor ? std::optional<QString>(QString::fromUtf8(dim)) : std::nullopt);
        PressStop();
        EXPECT_EQ(Score(), "85%");
        for (int i : Solve(minor + 1).notes) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
    }
}

// A tool the student left pressed (here the rest dot, which its hidden
// palette keeps pressed) never reaches the chords the next exercise writes.
TEST_F(SolveTriadsTest, AToolLeftPressedNeverReachesTheNextExercisesChords) {
    constexpr int kRestDotButton = 11;
    for (int lesson : {57, 59}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        PressButton(frm, PaletteId::Rests, kRestDotButton);
        PressStop();
        modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
        PressGo();
        const std::vector<int> notes = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        ASSERT_GE(notes.size(), 21u);
        for (int i : notes) EXPECT_EQ(frm.NoteSymbol(i).DotsNumberOf, 0) << i;
        ReleaseButton(frm, PaletteId::Rests, kRestDotButton);
    }
}

}  // namespace solve_triads_test
