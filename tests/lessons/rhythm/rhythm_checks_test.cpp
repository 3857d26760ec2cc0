// The rhythm-writing grader (lessons 79, 83, 86, 87) and the regroup grader
// (lesson 88) on bars written by hand.
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/regroup_check.h"
#include "lessons/rhythm/write_rhythm_check.h"
#include "support/lesson_fixture.h"
#include "lessons/rhythm/rhythm_writer.h"

namespace rhythm_checks_test {

using namespace tq;

namespace {

constexpr const char* kGrouping = "Incorrect Note grouping.";
constexpr const char* kRhythms = "Incorrect Rhythms.";

// Six staff segments side by side: time signature, two bars, time
// signature, two bars.
void LaySegments(frmTonquill& f) {
    BeginExercise(f);
    ClearExercise({{kTupletColumn, &f.lblAs}, {kNoteColumn, &f.NoteSymbol}, {kBeamColumn, &f.BeamFlag}, {kRomanColumn},
                   {kMetreColumn}},
                  {&f.StaffLines, &f.tmMeter});
    const double lefts[] = {120, 720, 3820, 6920, 7520, 10620};
    for (int i = 1; i <= 6; ++i) {
        Staff& s = f.StaffLines.Load(i);
        s.Left = lefts[i - 1];
        s.Top = 465;
        s.Width = (i == 1 || i == 4) ? 600 : 3100;
        s.Visible = true;
    }
    for (int m = 1; m <= 2; ++m) {
        Metre& metre = f.tmMeter.Load(m);
        metre.Left = f.StaffLines(3 * m - 2).Left + 160;
        metre.Visible = true;
    }
    FinishExerciseLayout(f);
}

struct WriteRhythmTest : tqtest::LessonTest {
    tqtest::RhythmWriter writer{frm};

    void OpenBars(int pulses, int value, int pulses2 = 1, int value2 = 2) {
        UseTestLesson(
            79, LaySegments, [](frmTonquill& f) {
                CalculateWriteRhythm(f, f.NoteSymbol, f.tmMeter, f.StaffLines, f.BeamFlag, f.lblAs);
            });
        Open(79, Mode::Practice);
        frm.tmMeter(1).Pulses = pulses;
        frm.tmMeter(1).noteValue = value;
        frm.tmMeter(2).Pulses = pulses2;
        frm.tmMeter(2).noteValue = value2;
    }
    Note& N(int i) { return frm.NoteSymbol(i); }
};

TEST(TupletCorrection, TakesItsShareOfTheGroupHalvesToEven) {
    struct Case {
        const char* caption;
        int sum, kind, expected;
    };
    const Case cases[] = {
        {"3", 3072, 1, -1024},  {"2", 3072, 2, 1536},   {"2", 5, 1, 2},        {"5", 5120, 1, -1024},
        {"5", 5120, 4, -2048},  {"7", 7168, 3, -1024},  {"7", 7168, 6, -3072}, {"6", 6144, 5, -1024},
        {"0", 3072, 1, 0},      {"", 3072, 1, 0},       {"3", 4, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TupletCorrection(c.caption, c.sum, c.kind), c.expected) << c.caption << " over " << c.sum;
}

// One bar on staff 2 in a metre: whether it earns, and what turns red.
TEST_F(WriteRhythmTest, EachBarIsJudgedByItsBeatsAndGroups) {
    struct Case {
        int pulses, value;
        const char* bar;
        bool earns;
        std::vector<std::pair<int, const char*>> marked;  // position in the bar, message
    };
    const Case cases[] = {
        // The worked example: two beamed pairs in 2/4.
        {1, 2, "[8 8] [8 8]", true, {}},
        // Three eighths beamed in 2/4 run into the second beat.
        {1, 2, "[8 8 8] 8", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}}},
        {1, 2, "4 4", true, {}},
        // A bar short shows its last note, a bar long the notes past its end.
        {1, 2, "4", false, {{0, kRhythms}}},
        {1, 2, "4 4 4", false, {{2, kRhythms}}},
        {4, 3, "[8 8 8] [8 8 8]", true, {}},
        {4, 3, "4. [8 8 8]", true, {}},
        {4, 3, "8 [8 8] [8 8 8]", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}}},
        // A "3" over three eighths counts one quarter.
        {1, 2, "3[8 8 8] 4", true, {}},
        {1, 2, "[8 8 8] 4", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kRhythms}}},
        // Its "3" gone, a triplet after a quarter runs past the bar's end:
        // the note past it tells the bar's time first.
        {1, 2, "4 [8 8 8]", false, {{1, kGrouping}, {2, kGrouping}, {3, kRhythms}}},
        // A beat-long group off the beat grid, and the notes it leaves.
        {1, 2, "8 [8 8] 8", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}}},
        // Sixteenths of one beat grouped one and three.
        {1, 2, "16 [16 16 16] 4", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}}},
        // An unbeamed eighth on a beat before an unbeamed note.
        {1, 2, "8 8 4", false, {{0, kGrouping}, {1, kGrouping}}},
        {2, 2, "4 8 8 4", false, {{1, kGrouping}, {2, kGrouping}}},
        // The syncopation a textbook writes as one note: eighth, quarter,
        // eighth from the first of a pair of beats.
        {1, 2, "8 4 8", true, {}},
        {2, 2, "8 4 8 4", true, {}},
        {3, 2, "2 8 4 8", true, {}},
        // Beats of a half note: a group may end inside the beat before a
        // quarter, not before a shorter note; the fault is the grouping, the
        // values being right.
        {1, 1, "[8 8] 4 2", true, {}},
        {1, 1, "[8 8] 8 8 2", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}}},
        {2, 1, "[16 16] 16 16 4 2 2", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}}},
        {1, 1, "[8 8 8] 8. 16 4.", false, {{0, kGrouping}, {1, kGrouping}}},
        {1, 1, "2 2", true, {}},
        // A dotted half beat holds a quarter's eighths under their own beam;
        // its eighths go under one beam or by the quarter, in pairs (6/4,
        // 9/4, 12/4), and its sixteenths by the quarter too; not three and
        // three, nor pairs with flagged eighths between.
        {4, 2, "4 [8 8] 4 2.", true, {}},
        {4, 2, "[8 8] [8 8] [8 8] 2.", true, {}},
        {4, 2, "[8 8 8 8 8 8] 2.", true, {}},
        {4, 2, "2. [8 8] [8 8] [8 8]", true, {}},
        {4, 2, "4 [8 8] [8 8] 2.", true, {}},
        {4, 2, "[16 16 16 16] [8 8] [8. 16] 2.", true, {}},
        {5, 2, "[8 8] [8 8] [8 8] 2. 2.", true, {}},
        {5, 2, "2. [8 8] [8 8] [8 8] 2.", true, {}},
        {6, 2, "2. 2. [8 8] [8 8] [8 8] 2.", true, {}},
        {6, 2, "[8 8 8 8 8 8] [8 8] [8 8] [8 8] 2. 2.", true, {}},
        {4, 2, "[8 8 8] [8 8 8] 2.", false,
         {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}, {4, kGrouping}, {5, kGrouping}}},
        {4, 2, "[8 8] 8 8 [8 8] 2.", false,
         {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}, {4, kGrouping}, {5, kGrouping}}},
        {4, 2, "[8 8 8 8] [8 8] 2.", false,
         {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}, {4, kGrouping}, {5, kGrouping}}},
        // 3/8 and 4/8 beam their eighths by the whole bar and by the quarter
        // (or the whole 4/8 bar); an eighth beat may have a beam of its own.
        {2, 3, "[8 8 8]", true, {}},
        {2, 3, "8 8 8", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}}},
        {2, 3, "[8 8] 8", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}}},
        {2, 3, "[16 16] [16 16] [16 16]", true, {}},
        {2, 3, "8 4", true, {}},
        {3, 3, "[8 8] [8 8]", true, {}},
        {3, 3, "[8 8 8 8]", true, {}},
        {3, 3, "[16 16] [16 16] [8 8]", true, {}},
        {3, 3, "8 8 8 8", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}}},
        {3, 3, "8 [8 8] 8", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}}},
        // 4/4: four eighths under one beam in either half of the bar, never
        // across its middle; two and two as well.
        {3, 2, "[8 8 8 8] 2", true, {}},
        {3, 2, "2 [8 8 8 8]", true, {}},
        {3, 2, "[8 8] [8 8] 2", true, {}},
        {3, 2, "4 [8 8 8 8] 4", false, {{1, kGrouping}, {2, kGrouping}, {3, kGrouping}, {4, kGrouping}}},
        {3, 2, "[16 16 16 16 8 8] 2", false,
         {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}, {4, kGrouping}, {5, kGrouping}}},
        // 2/4 and 3/4: the eighths filling the bar under one beam, or by the
        // beat; not part of the bar, nor sixteenths, nor a compound bar.
        {1, 2, "[8 8 8 8]", true, {}},
        {2, 2, "[8 8 8 8 8 8]", true, {}},
        {2, 2, "[8 8] [8 8] [8 8]", true, {}},
        {2, 2, "[8 8 8 8] 4", false, {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}}},
        {1, 2, "[16 16 16 16 16 16 16 16]", false,
         {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}, {4, kGrouping}, {5, kGrouping},
          {6, kGrouping}, {7, kGrouping}}},
        {4, 3, "[8 8 8 8 8 8]", false,
         {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}, {4, kGrouping}, {5, kGrouping}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pulses << "/" << c.value << " " << c.bar);
        OpenBars(c.pulses, c.value);
        const std::vector<int> notes = writer.Write(2, c.bar);
        PressStop();
        EXPECT_EQ(Score(), c.earns ? "25%" : "0%");
        if (c.earns)
            ExpectUnmarked(frm.tmMeter(1));
        else
            ExpectMarked(frm.tmMeter(1), kRhythms);
        for (size_t k = 0; k < notes.size(); ++k) {
            const char* reason = nullptr;
            for (const auto& [at, message] : c.marked)
                if (static_cast<size_t>(at) == k) reason = message;
            if (reason)
                ExpectMarked(N(notes[k]), reason);
            else
                ExpectUnmarked(N(notes[k]));
        }
    }
}

TEST_F(WriteRhythmTest, FourBarsEarnATurnEachUnlessOneRepeatsTheOneBefore) {
    OpenBars(1, 2, 4, 3);  // 2/4 and 6/8
    writer.Write(2, "[8 8] [8 8]");
    writer.Write(3, "4 4");
    writer.Write(5, "4. [8 8 8]");
    writer.Write(6, "[8 8 8] 4.");
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(frm.tmMeter(1));
    ExpectUnmarked(frm.tmMeter(2));

    // The second bar repeating the first fails, though it adds up: its
    // notes turn red, the first bar's stay black.
    OpenBars(1, 2, 4, 3);
    const std::vector<int> first = writer.Write(2, "4 4");
    const std::vector<int> second = writer.Write(3, "4 4");
    writer.Write(5, "4. [8 8 8]");
    PressStop();
    EXPECT_EQ(Score(), "50%");
    ExpectMarked(frm.tmMeter(1), kRhythms);
    ExpectUnmarked(frm.tmMeter(2));
    for (int i : first) ExpectUnmarked(N(i));
    for (int i : second) ExpectMarked(N(i), kRhythms);
    // Graded again without changes: the same, only the tool tip refreshed.
    PressStop();
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 50%");
    ExpectMarked(frm.tmMeter(1), kRhythms);
}

TEST_F(WriteRhythmTest, OnlyTheStaffsVisibleNotesInUseCount) {
    OpenBars(1, 2);
    writer.Write(2, "4 4");
    // A note of another staff, a hidden one and one not in use, all
    // standing in the bar's place.
    const int other = writer.Write(2, "8").front();
    N(other).Tag = "7";
    const int hidden = writer.Write(2, "8").front();
    N(hidden).Visible = false;
    const int unused = writer.Write(2, "8").front();
    g.SymbolInUse(unused, kNoteColumn) = false;
    PressStop();
    EXPECT_EQ(Score(), "25%");
    ExpectUnmarked(frm.tmMeter(1));
}

TEST_F(WriteRhythmTest, AnEmptyExerciseScoresNothingAndMarksNothing) {
    OpenBars(1, 2);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    ExpectUnmarked(frm.tmMeter(1));
    ExpectUnmarked(frm.tmMeter(2));
}

TEST_F(WriteRhythmTest, AStaffOfThirtyTwoNotesIsGradedWhole) {
    OpenBars(3, 2);  // 4/4
    writer.Write(2, "[32 32 32 32 32 32 32 32] [32 32 32 32 32 32 32 32] [32 32 32 32 32 32 32 32] "
                    "[32 32 32 32 32 32 32 32]", 90);
    PressStop();
    EXPECT_EQ(Score(), "25%");
    // One note fewer leaves the bar short.
    OpenBars(3, 2);
    writer.Write(2, "[32 32 32 32 32 32 32 32] [32 32 32 32 32 32 32 32] [32 32 32 32 32 32 32 32] "
                    "[32 32 32 32 32 32 32]", 90);
    PressStop();
    EXPECT_EQ(Score(), "0%");
}

// Lesson 88: the given rhythm on staff 1, the student's copy on staff 2
// under tmMeter(2), one bar line a given bar.
struct RegroupTest : tqtest::LessonTest {
    tqtest::RhythmWriter writer{frm};

    void OpenRegroup(int pulses, int value, int bars) {
        UseTestLesson(
            88,
            [bars, pulses, value](frmTonquill& f) {
                BeginExercise(f);
                ClearExercise({{kTupletColumn, &f.lblAs}, {kNoteColumn, &f.NoteSymbol}, {kBeamColumn, &f.BeamFlag},
                               {kRomanColumn}, {kMetreColumn}},
                              {&f.StaffLines, &f.tmMeter, &f.Bar});
                for (int i = 1; i <= 2; ++i) {
                    Staff& s = f.StaffLines.Load(i);
                    s.Left = 120;
                    s.Top = 465 + 1300 * (i - 1);
                    s.Width = 13000;
                    s.Visible = true;
                }
                Metre& target = f.tmMeter.Load(2);
                target.Pulses = pulses;
                target.noteValue = value;
                target.Visible = true;
                for (int b = 1; b <= bars; ++b) f.Bar.Load(b);
                FinishExerciseLayout(f);
            },
            [](frmTonquill& f) { CalculateRegroup(f, f.NoteSymbol, f.Bar, f.tmMeter, f.BeamFlag); });
        Open(88, Mode::Practice);
    }
    Note& N(int i) { return frm.NoteSymbol(i); }
};

// Each beat of the given rhythm earns its share unless a fault stands in
// it, whatever stands before it.
TEST_F(RegroupTest, EachBeatEarnsUnlessAFaultStandsInIt) {
    constexpr const char* kNoteValue = "Incorrect note value.";
    constexpr const char* kRhythms = "Incorrect Rhythms.";
    struct Case {
        int pulses, value, bars;
        const char* given;
        const char* answer;
        bool stemsDown;
        const char* score;
        std::vector<std::pair<int, const char*>> marked;  // answer position, message
        const char* metre;                                // tmMeter(2)'s reason; null: black
    };
    const Case cases[] = {
        // 3/4 target: a right copy earns every beat.
        {2, 2, 2, "8 8 8 8 8 8 4 4 4", "[8 8] [8 8] [8 8] 4 4 4", false, "100%", {}, nullptr},
        // A half where two quarters stand: it is red, and so is the quarter
        // after the gap it leaves; the two beats are lost, the rest earn. Its
        // bar runs long and the next falls short, whose last note shows it.
        {2, 2, 2, "8 8 8 8 4 4 4 4", "[8 8] [8 8] 2 4 4", false, "67%",
         {{4, kNoteValue}, {5, kNoteValue}, {6, kRhythms}}, kRhythms},
        // Four eighths under one beam run across a beat: they alone are red.
        {2, 2, 2, "8 8 8 8 8 8 4 4 4", "[8 8 8 8] [8 8] 4 4 4", false, "67%",
         {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}}, kGrouping},
        // A bar that cannot be regrouped, beamed across beats 2 and 3: it
        // fails alone, the next bar's groups black and earning.
        {2, 2, 2, "4 8 16 8 16 8 8 16 16 4 4", "4 [8 16 8 16 8] [8 16 16] 4 4", false, "67%",
         {{1, kGrouping}, {2, kGrouping}, {3, kGrouping}, {4, kGrouping}, {5, kGrouping}}, kGrouping},
        // Short notes of one beat left flagged.
        {2, 2, 1, "16 16 8 4 4", "16 16 8 4 4", false, "67%", {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}},
         kGrouping},
        // An eighth at a beat's start before a dotted eighth that runs on
        // into the next beat: no beam can join them, and none is asked for.
        {2, 2, 1, "4 8 8. [16 8]", "4 8 8. [16 8]", false, "100%", {}, nullptr},
        {2, 2, 1, "8 8. [16 8] 4", "8 8. [16 8] 4", false, "100%", {}, nullptr},
        // 6/8 target: three eighths beamed at the beat; three unbeamed ones;
        // an eighth left flagged before two beamed sixteenths of its beat.
        {4, 3, 1, "8 8 8 8 8 8", "[8 8 8] [8 8 8]", false, "100%", {}, nullptr},
        {4, 3, 1, "8 8 8 8 8 8", "[8 8 8] 8 8 8", false, "50%", {{3, kGrouping}, {4, kGrouping}, {5, kGrouping}},
         kGrouping},
        {4, 3, 1, "4. 8 16 16 8", "4. 8 [16 16] 8", false, "50%",
         {{1, kGrouping}, {2, kGrouping}, {3, kGrouping}, {4, kGrouping}}, kGrouping},
        // A beam is a beam whichever way its stems point.
        {2, 2, 1, "8 8 8 8 8 8", "[8 8 8 8] [8 8]", true, "33%",
         {{0, kGrouping}, {1, kGrouping}, {2, kGrouping}, {3, kGrouping}}, kGrouping},
        // A wrong value in the first beat loses that beat and the one whose
        // note it leaves out; the bar still adds up.
        {2, 2, 1, "4 4 4", "2 4", false, "33%", {{0, kNoteValue}}, nullptr},
        // A note left out: the note after the gap is red, its bar alone
        // loses, and falls short.
        {2, 2, 2, "4 4 4 8 8 4 4", "4 4 4 [8 8] 4", false, "83%", {{5, kNoteValue}}, kRhythms},
        // A note added inside a bar is red and costs the beat it closes; its
        // bar runs long.
        {2, 2, 2, "4 4 4 2 4", "4 4 4 4 2 4", false, "83%", {{3, kNoteValue}}, kRhythms},
        // A right copy and a bar's worth more: the extras red, and the last
        // beat they stand in lost.
        {2, 2, 1, "4 4 4", "4 4 4 4 4 4", false, "67%", {{3, kNoteValue}, {4, kNoteValue}, {5, kNoteValue}},
         kRhythms},
        // One eighth more after a right copy of two bars.
        {2, 2, 2, "4 4 4 8 8 4 4", "4 4 4 [8 8] 4 4 8", false, "83%", {{7, kNoteValue}}, kRhythms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << " as " << c.answer);
        OpenRegroup(c.pulses, c.value, c.bars);
        writer.stemsDown = false;
        writer.Write(1, c.given, 400);
        writer.stemsDown = c.stemsDown;
        const std::vector<int> answer = writer.Write(2, c.answer, 400);
        PressStop();
        EXPECT_EQ(Score(), c.score);
        for (size_t k = 0; k < answer.size(); ++k) {
            const char* reason = nullptr;
            for (const auto& [at, message] : c.marked)
                if (static_cast<size_t>(at) == k) reason = message;
            if (reason)
                ExpectMarked(N(answer[k]), reason);
            else
                ExpectUnmarked(N(answer[k]));
        }
        if (c.metre)
            ExpectMarked(frm.tmMeter(2), c.metre);
        else
            ExpectUnmarked(frm.tmMeter(2));
    }
}

TEST_F(RegroupTest, NoNoteOnTheAnswerStaffScoresNothing) {
    OpenRegroup(2, 2, 1);
    const std::vector<int> given = writer.Write(1, "4 4 4", 400);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    ExpectUnmarked(frm.tmMeter(2));
    for (int i : given) ExpectUnmarked(N(i));
}

}  // namespace

}  // namespace rhythm_checks_test
