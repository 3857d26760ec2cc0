// Lesson 50, intervals found in a key: the task the generator writes, and
// segments of intervals written with the mouse and graded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/follow_on.h"
#include "lessons/intervals/interval_lesson_fixture.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/intervals_in_key.h"
#include "lessons/intervals/random_interval_names.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/golden.h"
#include "theory/accidentals.h"
#include "theory/chord_spelling.h"
#include "theory/pitch.h"

namespace intervals_in_key_test {

using namespace tq;
using P = PaletteId;

namespace {

constexpr double kBottomLine = 1050;  // on a segment, twips below its Top
constexpr double kHeadY = 1020;       // a note's head centre below its Top
const QString kIncorrect = "Incorrect Interval.";

double HeadX(const Note& note) {
    const double mirror = note.MirroredNoteHead ? (note.StemDirection == -1 ? 225 : -225) : 0;
    return 15.0 * note.NoteLeft + 95 + mirror;
}

const char* ToolOf(int accidental) {
    switch (accidental) {
        case accSharp: return "Sharp";
        case accFlat: return "Flat";
        case accDoubleSharp: return "Double Sharp";
        case accNatural: return "Natural";
        default: return nullptr;
    }
}

// An interval of the key by its letters: the lower one and the upper one.
struct Letters {
    int lower;
    int upper;
};

struct IntervalsInKeyTest : tqtest::IntervalLessonTest {
    int Segments() { return frm.StaffLines.UBound() - 1; }
    int Key() { return frm.ChordSymbol(1).KeyScale; }
    bool Major() { return frm.ChordSymbol(1).ScaleMode == 0; }
    int Sign(int letter) { return KeyAccidental(letter, Key(), Major()); }
    // The distinct intervals of the asked kind the key holds, worked out
    // from the key's scale.
    std::vector<Letters> Asked() {
        const QString symbol = GetIntervalSymbol(frm.lblMusic(0).Caption, 2);
        const int number = symbol.right(1).toInt();
        std::vector<Letters> r;
        for (int lower = 1; lower <= 7; ++lower) {
            const int upper = LetterAbove(lower, number - 1);
            const int semitones = ((PitchOfLetter(upper, Sign(upper)) - PitchOfLetter(lower, Sign(lower))) % 12 + 12) % 12;
            if (IntervalName(number, semitones, 2) == symbol) r.push_back({lower, upper});
        }
        return r;
    }
    // Opens the lesson in practice mode at the first seed whose exercise 1
    // suits the test.
    void OpenSuited(const std::function<bool()>& suits) {
        Open(50, Mode::Practice);
        for (int seed = 1; seed <= 500; ++seed) {
            Randomize(seed);
            Generate(2);
            if (suits()) return;
        }
        FAIL() << "no exercise suits the test";
    }

    std::vector<int> InUse() {
        std::vector<int> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i)) r.push_back(i);
        return r;
    }
    int Added(const std::vector<int>& before) {
        for (int i : InUse())
            if (std::find(before.begin(), before.end(), i) == before.end()) return i;
        return 0;
    }
    void WriteSign(int i, int code) {
        const char* tool = ToolOf(code);
        if (!tool) return;
        ClickPaletteButton(P::Accidentals, tool);
        Note& n = frm.NoteSymbol(i);
        Click(n, HeadX(n), kHeadY);
        EXPECT_EQ(n.AccidentalName, code);
    }
    // The step of a letter low in the treble clef: C below the staff.
    static int StepOf(int letter) { return letter; }
    // A note of `letter` pressed onto segment s (`octave` 7 steps higher);
    // returns it.
    int WriteNote(int s, int letter, int octave = 0) {
        if (!ButtonPressed(frm, P::Notes, 3)) ClickPaletteButton(P::Notes, "Whole");
        const std::vector<int> before = InUse();
        Click(frm.StaffLines(s), 500, kBottomLine - 75.0 * (StepOf(letter) + 7 * octave - 3));
        const int n = Added(before);
        EXPECT_NE(n, 0) << "no note on segment " << s;
        return n;
    }
    // The interval of the letters written on segment s: the lower note,
    // then the upper one pressed on its head, each with the key's sign
    // unless a sign of the test's own is given.
    std::vector<int> WritePair(int s, Letters l, int octave = 0, int lowerSign = -1, int upperSign = -1) {
        const int a = WriteNote(s, l.lower, octave);
        if (!a) return {};
        const std::vector<int> before = InUse();
        Note& first = frm.NoteSymbol(a);
        const int steps = (l.upper - l.lower + 7) % 7;
        Click(first, HeadX(first), kHeadY - 75.0 * steps);
        const int b = Added(before);
        EXPECT_NE(b, 0) << "no second note on segment " << s;
        if (!b) return {a};
        WriteSign(a, lowerSign >= 0 ? lowerSign : Sign(l.lower));
        WriteSign(b, upperSign >= 0 ? upperSign : Sign(l.upper));
        return {a, b};
    }
};

}  // namespace

TEST(WriteIntervalsInKeyTask, WordsTheCountAndTheKind) {
    EXPECT_EQ(WriteIntervalsInKeyTask("augmented fourth", 1), "Write an augmented fourth that is found in the key of ");
    EXPECT_EQ(WriteIntervalsInKeyTask("diminished fifth", 1), "Write a diminished fifth that is found in the key of ");
    EXPECT_EQ(WriteIntervalsInKeyTask("minor thirds", 2),
              "Write two different minor thirds that are found in the key of ");
    EXPECT_EQ(WriteIntervalsInKeyTask("perfect fifths", 5),
              "Write five different perfect fifths that are found in the key of ");
    EXPECT_EQ(WriteIntervalsInKeyTask("minor thirds", 0), "");
}

// Every exercise asks no more intervals than the key holds of its kind, the
// key's name right after the task.
TEST_F(IntervalsInKeyTest, ExercisesAskWhatTheKeyHolds) {
    const struct {
        int counter;
        int clef;
        double top;
    } clefs[] = {{2, clefTreble, 645}, {3, clefBass, 360}, {4, clefC, 345}, {5, clefC, 495}};
    Open(50, Mode::Practice);
    for (int seed = 1; seed <= 60; ++seed) {
        const auto& c = clefs[seed % 4];
        Randomize(seed);
        Generate(c.counter);
        EXPECT_EQ(frm.ClefSymbol(1).Clef, c.clef);
        EXPECT_EQ(frm.ClefSymbol(1).Top, c.top);
        const int n = Segments();
        ASSERT_GE(n, 1);
        // The kind tables may ask fewer intervals than the key holds, never more.
        EXPECT_GE(static_cast<int>(Asked().size()), n) << frm.lblMusic(0).Caption.v().toStdString() << " in key "
                                                       << Key() << (Major() ? " major" : " minor");
        EXPECT_EQ(frm.Bar.UBound(), n);
        EXPECT_EQ(frm.lblMusic(1).Caption.v(), WriteIntervalsInKeyTask(frm.lblMusic(0).Caption, n));
        // The key name goes on from the task's words a word space on.
        EXPECT_DOUBLE_EQ(frm.ChordSymbol(1).Left + frm.ChordSymbol(1).TextStart(),
                         RightOfWords(frm.lblMusic(1)) + kWordSpace);
    }
}

TEST_F(IntervalsInKeyTest, EveryIntervalWrittenScoresAll) {
    Open(50, Mode::Test);
    const std::vector<Letters> asked = Asked();
    ASSERT_GE(static_cast<int>(asked.size()), Segments());
    std::vector<int> notes;
    for (int s = 2; s <= Segments() + 1; ++s)
        for (int i : WritePair(s, asked[static_cast<size_t>(s - 2)])) notes.push_back(i);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : notes) ExpectUnmarked(frm.NoteSymbol(i));
}

// The chromatic-scale lesson shows a degree's name on its key tiles; opened
// after it, the task still ends in the name of its key, and the intervals it
// asks score all.
TEST_F(IntervalsInKeyTest, AfterTheChromaticScalesTheTaskNamesItsKey) {
    Open(36, Mode::Practice);
    Open(50, Mode::Test);
    const QString shown = frm.ChordSymbol(1).DisplayText();
    EXPECT_TRUE(shown.endsWith(Major() ? " major" : " minor")) << shown.toStdString();
    const std::vector<Letters> asked = Asked();
    ASSERT_GE(static_cast<int>(asked.size()), Segments());
    for (int s = 2; s <= Segments() + 1; ++s) WritePair(s, asked[static_cast<size_t>(s - 2)]);
    PressStop();
    EXPECT_EQ(Score(), "100%");
}

// The letters of a right segment an octave higher repeat it; a third note
// is left alone; one note, or a sign of the key left out, is wrong.
TEST_F(IntervalsInKeyTest, RepeatsLoneNotesAndMissingSignsAreWrong) {
    // An interval that still stands on the staff an octave higher.
    auto fitsHigher = [](const Letters& l) { return l.lower + (l.upper - l.lower + 7) % 7 <= 6; };
    OpenSuited([&] {
        if (Segments() < 4) return false;
        bool fits = false, signed_ = false;
        for (const Letters& l : Asked()) {
            fits = fits || fitsHigher(l);
            signed_ = signed_ || Sign(l.upper) != accNone;
        }
        return fits && signed_;
    });
    const std::vector<Letters> asked = Asked();
    Letters right = asked[0];
    for (const Letters& l : asked)
        if (fitsHigher(l)) right = l;
    Letters signed_ = asked[0];
    for (const Letters& l : asked)
        if (Sign(l.upper) != accNone) signed_ = l;
    const std::vector<int> first = WritePair(2, right);
    const std::vector<int> repeat = WritePair(3, right, 1);
    const int lone = WriteNote(4, right.lower);
    const std::vector<int> unsigned_ = WritePair(5, signed_, 0, -1, accNone);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(repeat.size(), 2u);
    ASSERT_EQ(unsigned_.size(), 2u);
    // The staff takes no third note from the mouse; one laid there by hand
    // stays as it is.
    const int third = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
    Note& extra = frm.NoteSymbol.Load(third);
    g.SymbolInUse(third, kNoteColumn) = true;
    extra.Tag = "2";
    extra.Left = frm.NoteSymbol(first[0]).Left;
    extra.Top = frm.NoteSymbol(first[0]).Top - 150;
    extra.ForeColor = ActiveColor;
    PressStop();

    for (int i : first) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_EQ(frm.NoteSymbol(third).ForeColor, ActiveColor) << "a third note is not judged";
    for (int i : repeat) ExpectMarked(frm.NoteSymbol(i), kIncorrect);
    ExpectMarked(frm.NoteSymbol(lone), kIncorrect);
    for (int i : unsigned_) ExpectMarked(frm.NoteSymbol(i), kIncorrect);
    EXPECT_NEAR(frm.ExerciseScore, 100.0 / Segments() + 0.0001, 1e-9);
}

// A segment that fails on the natural sign of its second note leaves its
// letters free: the right segment after it with those letters scores.
TEST_F(IntervalsInKeyTest, AFailedSegmentDoesNotMakeALaterOneARepeat) {
    OpenSuited([&] {
        if (Segments() < 2) return false;
        for (const Letters& l : Asked())
            if (Sign(l.upper) == accNone) return true;
        return false;
    });
    Letters plain{};
    for (const Letters& l : Asked())
        if (Sign(l.upper) == accNone) plain = l;
    const std::vector<int> failed = WritePair(2, plain, 0, -1, accNatural);
    const std::vector<int> right = WritePair(3, plain);
    ASSERT_EQ(failed.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    PressStop();
    for (int i : failed) ExpectMarked(frm.NoteSymbol(i), kIncorrect);
    for (int i : right) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_NEAR(frm.ExerciseScore, 100.0 / Segments() + 0.0001, 1e-9);
}

TEST_F(IntervalsInKeyTest, Lesson50Exercise1Graded) {
    Open(50, Mode::Practice);
    const std::vector<Letters> asked = Asked();
    // All but the last interval written.
    for (int s = 2; s <= Segments(); ++s) WritePair(s, asked[static_cast<size_t>(s - 2)]);
    PressStop();
    tqtest::ExpectMatchesGolden(Picture(13800, 4500), "lessons/intervals/golden", "lesson50_exercise1");
}

}  // namespace intervals_in_key_test
