#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/exercise_frame.h"
#include "players/player_file.h"
#include "shell/exercise_cycle.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/startup.h"
#include "support/lesson_fixture.h"
#include "theory/data_files.h"
#include "theory/midi_playback.h"

namespace exercise_cycle_test {

using namespace tq;

namespace {

// A lesson of the test's own in place of lesson 96 (whose rules give a
// 90-second allowance, finish counter 10, restart 2): its generator lays out
// nothing, its checker scores what the test sets.
struct ExerciseCycleTest : tqtest::LessonTest {
    static constexpr int kLesson = 96;
    double nextScore = 0;
    int generated = 0;
    int checked = 0;

    ExerciseCycleTest() {
        UseTestLesson(
            kLesson,
            [this](frmTonquill& f) {
                ++generated;
                BeginExercise(f);
                FinishExerciseLayout(f);
            },
            [this](frmTonquill& f) {
                ++checked;
                BeginGrading(f);
                f.ExerciseScore = nextScore;
                FinishGrading(f);
            });
    }

    // Opens the test lesson from a list row whose Level reads `level`.
    void StartAt(int level, bool practice) {
        frm.mnuPracticeMode->setChecked(practice);
        frm.lvwLesson->get()->clear();
        auto* item = new QTreeWidgetItem({"96. Define each term.", "Beginner", QString::number(level), "0%", "0%", "0"});
        frm.lvwLesson->get()->addTopLevelItem(item);
        item->setSelected(true);
        if (!practice) modal().AnswerMessage(vbYes);  // "The Practice Mode is deactivated. Continue anyway?"
        cmdStart_Click(frm);
    }
};

}  // namespace

TEST_F(ExerciseCycleTest, StartInTestModeAnnouncesAndCountsDown) {
    StartAt(3, false);
    EXPECT_EQ(g.nLesson, kLesson);
    EXPECT_EQ(frm.nExerciseCounter, 4);
    EXPECT_EQ(frm.nNoteRange, 6);
    EXPECT_EQ(frm.nListIndex, 1);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "96. Define each term.");
    ASSERT_EQ(modal().messages.size(), 2u);
    const MessageRequest& announce = modal().messages[1];
    EXPECT_EQ(announce.prompt, "Starting lesson 96 exercise 3");
    EXPECT_EQ(announce.title, "Test Mode");
    EXPECT_EQ(announce.style, vbOKOnly | vbInformation | vbMsgBoxHelpButton);
    EXPECT_EQ(announce.helpContext, kLesson);
    EXPECT_TRUE(frm.Timer1.isActive());
    EXPECT_TRUE(frm.fExerciseOpen);
    EXPECT_FALSE(frm.cmdGo->Enabled);
    EXPECT_EQ(frm.lblLevel->Caption.v(), "3");
    EXPECT_EQ(frm.lblScore->Caption.v(), "0%");

    // 90 s allowed plus the minute the display adds.
    Timer1_Timer(frm);
    EXPECT_EQ(frm.lblTime->Caption.v(), "00:02:30");
    tqtest::Fakes().clock.Advance(149'500);
    Timer1_Timer(frm);
    EXPECT_EQ(frm.lblTime->Caption.v(), "00:00:01");
    EXPECT_EQ(checked, 0);
}

TEST_F(ExerciseCycleTest, ALateTickStillGradesExactlyOnce) {
    StartAt(1, false);
    tqtest::Fakes().clock.Advance(150'000 + 3'000);  // no tick ever showed 00:00:00
    Timer1_Timer(frm);
    EXPECT_EQ(frm.lblTime->Caption.v(), "00:00:00");
    EXPECT_EQ(checked, 1);
    EXPECT_FALSE(frm.Timer1.isActive());
    EXPECT_EQ(modal().messages.back().prompt, "Sorry, you ran out of time.");
    EXPECT_EQ(modal().messages.back().title, "Timeout");
    EXPECT_EQ(modal().messages.back().style, vbOKOnly | vbExclamation);
    EXPECT_EQ(g.LessonAttempts[kLesson], 1);
}

TEST_F(ExerciseCycleTest, ALessonHoldingTheExerciseOpenHearsWhyAndCountsNoAttempt) {
    std::vector<GradingReason> asked;
    LessonRow row = Lessons()[kLesson];
    row.keepOpen = [&asked](frmTonquill&, GradingReason reason) {
        asked.push_back(reason);
        return reason == GradingReason::Stop;
    };
    Lessons().Replace(kLesson, row);
    StartAt(1, false);
    PressStop();
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(g.LessonAttempts[kLesson], 0);
    EXPECT_TRUE(frm.fExerciseOpen);
    EXPECT_TRUE(frm.Timer1.isActive());

    modal().AnswerMessage(vbYes);  // "Are you sure you want to quit?"
    EXPECT_TRUE(ConfirmLeaveExercise(frm));
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(g.LessonAttempts[kLesson], 1);

    PressGo();
    tqtest::Fakes().clock.Advance(150'000 + 1'000);
    Timer1_Timer(frm);
    EXPECT_EQ(checked, 2);
    EXPECT_EQ(g.LessonAttempts[kLesson], 2);
    EXPECT_EQ(asked, (std::vector{GradingReason::Stop, GradingReason::Leaving, GradingReason::TimeOut}));
}

TEST_F(ExerciseCycleTest, ASecondStopChangesOnlyTheToolTip) {
    StartAt(1, false);
    nextScore = 85.7;
    PressStop();
    EXPECT_EQ(frm.lblScore->Caption.v(), "85%");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 85%");
    EXPECT_FALSE(frm.fExerciseOpen);
    EXPECT_TRUE(frm.cmdGo->Enabled);
    const int counter = frm.nExerciseCounter;
    const int average = g.LessonAverage[kLesson];
    nextScore = 100;
    PressStop();
    EXPECT_EQ(frm.lblScore->Caption.v(), "85%");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
    EXPECT_EQ(frm.nExerciseCounter, counter);
    EXPECT_EQ(g.LessonAverage[kLesson], average);
    EXPECT_EQ(g.LessonAttempts[kLesson], 2);
}

TEST_F(ExerciseCycleTest, ProgressionByTheScoreBounds) {
    struct Case {
        int counter;
        double score;
        int next;
        bool tune;
    };
    // Default bounds: upper 90, lower 80.
    const Case cases[] = {
        {4, 90, 5, true},     // at the upper bound: next exercise, with the tune
        {4, 100, 5, true},    // above it
        {4, 89.9, 4, false},  // between: the same exercise again
        {4, 80, 4, false},    // at the lower bound: the same
        {4, 79.99, 3, false}, // below: back one
        {2, 10, 2, false},    // below on the first exercise: stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << c.counter << " score " << c.score);
        frm.mnuPracticeMode->setChecked(false);
        g.nLesson = kLesson;
        g.LessonAttempts[kLesson] = 1;
        frm.nExerciseCounter = c.counter;
        frm.ExerciseScore = c.score;
        frm.nNoteRange = -1;  // untouched when the counter stays
        tqtest::Fakes().sound.played.clear();
        UpdateProgress(frm);
        EXPECT_EQ(frm.nExerciseCounter, c.next);
        EXPECT_EQ(frm.nNoteRange, c.next == c.counter ? -1 : 2 * c.next - 2);
        EXPECT_EQ(tqtest::Fakes().sound.played, c.tune ? QStringList{kDoneTune} : QStringList{});
    }
}

TEST_F(ExerciseCycleTest, AverageAndHighestExercise) {
    struct Case {
        int attempts, average;
        double score;
        int newAverage;
        int highest, counter, newHighest;
    };
    const Case cases[] = {
        {1, 100, 37, 37, 0, 2, 1},  // the first grading takes the score, whatever stood before
        {2, 80, 85, 82, 5, 4, 5},   // 82.5 rounds to even; the highest exercise only rises
        {2, 81, 86, 84, 3, 6, 5},   // 83.5 rounds to even
        {3, 90, 60, 80, 1, 3, 2},
    };
    for (const Case& c : cases) {
        g.nLesson = kLesson;
        frm.mnuPracticeMode->setChecked(false);
        g.LessonAttempts[kLesson] = c.attempts;
        g.LessonAverage[kLesson] = c.average;
        g.LessonHighest[kLesson] = c.highest;
        frm.nExerciseCounter = c.counter;
        frm.ExerciseScore = c.score;
        UpdateProgress(frm);
        EXPECT_EQ(g.LessonAverage[kLesson], c.newAverage) << c.attempts << " " << c.score;
        EXPECT_EQ(g.LessonHighest[kLesson], c.newHighest);
    }
    // Practice mode moves on whatever the score, and leaves average and highest alone.
    frm.mnuPracticeMode->setChecked(true);
    frm.nExerciseCounter = 3;
    frm.fLessonFinished = true;
    frm.ExerciseScore = 0;
    UpdateProgress(frm);
    EXPECT_EQ(frm.nExerciseCounter, 4);
    EXPECT_FALSE(frm.fLessonFinished);
    EXPECT_EQ(g.LessonAverage[kLesson], 80);
}

TEST_F(ExerciseCycleTest, FinishingTheLessonInTestModeRestartsIt) {
    StartAt(8, false);  // counter 9; 100% moves it to 10, the finish counter
    nextScore = 100;
    PressStop();
    EXPECT_EQ(modal().messages.back().prompt, "Congratulations, You Did It!");
    EXPECT_EQ(modal().messages.back().title, "Finished");
    EXPECT_EQ(frm.nExerciseCounter, 2);
    EXPECT_EQ(frm.nNoteRange, 2);
    EXPECT_EQ(g.nLesson, kLesson);  // the lesson stays open
}

TEST_F(ExerciseCycleTest, PracticeModeNeitherAnnouncesNorCountsDown) {
    StartAt(8, true);
    EXPECT_TRUE(modal().messages.empty());
    EXPECT_FALSE(frm.Timer1.isActive());
    nextScore = 0;
    PressStop();  // the last exercise: counter held on it
    EXPECT_TRUE(frm.fLessonFinished);
    EXPECT_EQ(frm.nExerciseCounter, 9);
    EXPECT_TRUE(modal().messages.empty());

    // Go: Yes after the last exercise starts again at the first.
    modal().AnswerMessage(vbYes);
    PressGo();
    EXPECT_EQ(modal().messages.back().prompt, "Skip to next exercise?");
    EXPECT_EQ(modal().messages.back().title, "Question");
    EXPECT_EQ(frm.nExerciseCounter, 2);
    EXPECT_EQ(frm.nNoteRange, 2);
    // No lays out the exercise before.
    PressStop();
    frm.nExerciseCounter = 7;
    modal().AnswerMessage(vbNo);
    PressGo();
    EXPECT_EQ(frm.nExerciseCounter, 6);
    EXPECT_EQ(frm.nNoteRange, 10);
    EXPECT_EQ(generated, 3);
}

TEST_F(ExerciseCycleTest, NewLessonAsksBeforeLeavingAnOpenExercise) {
    StartAt(1, true);
    for (int answer : {vbNo, vbCancel}) {
        modal().AnswerMessage(answer);
        mnuGameNewLesson_Click(frm);
        EXPECT_EQ(g.nLesson, kLesson);
        EXPECT_TRUE(frm.fExerciseOpen);
        EXPECT_EQ(checked, 0);
    }
    modal().AnswerMessage(vbYes);
    mnuGameNewLesson_Click(frm);
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(g.nLesson, 0);
    EXPECT_FALSE(frm.fExerciseOpen);
}

TEST_F(ExerciseCycleTest, RestartResetsTheLessonsFiguresAndLaysOutTheFirstExercise) {
    StartAt(5, true);
    g.LessonAttempts[kLesson] = 7;
    g.LessonAverage[kLesson] = 55;
    g.LessonHighest[kLesson] = 5;
    modal().AnswerMessage(vbNo);
    mnuGameRestart_Click(frm);
    EXPECT_EQ(frm.nExerciseCounter, 6);
    modal().AnswerMessage(vbYes);
    mnuGameRestart_Click(frm);
    EXPECT_EQ(modal().messages.back().prompt, "Are you sure you want to restart this lesson from the beginning?");
    EXPECT_EQ(frm.nExerciseCounter, 2);
    EXPECT_EQ(g.LessonAttempts[kLesson], 0);
    EXPECT_EQ(g.LessonAverage[kLesson], 100);
    EXPECT_EQ(g.LessonHighest[kLesson], 0);
    EXPECT_EQ(generated, 2);
}

TEST_F(ExerciseCycleTest, SavedFiguresAtTheirLimitsAreGradedWithoutOverflow) {
    // Each figure of the stored line at the edge of a 32-bit number and past
    // it, graded once with 0%. A count beyond the attempts ceiling stops
    // there, so that the next grading neither overflows nor wipes the average.
    struct Case {
        const char* stored;
        const char* saved;
    };
    const Case cases[] = {
        {"L2S80M0Q2147483647", "L2S80M1Q999999999"},
        {"L2S80M0Q999999999", "L2S80M1Q999999999"},
        {"L2S80M0Q999999998", "L2S80M1Q999999999"},
        {"L2S2147483647M0Q1", "L2S50M1Q2"},
        {"L2S80M2147483647Q1", "L2S40M8Q2"},
        {"L2147483647S80M0Q1", "L8S40M8Q2"},
        {"L-2147483648S-2147483648M-2147483648Q-2147483648", "L2S0M1Q1"},
        {"L99999999999999999999S99999999999999999999M99999999999999999999Q99999999999999999999",
         "L8S100M8Q999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), QStringLiteral("begin\r\nname=Ann\r\nlesson96=%1\r\nend\r\n")
                                                           .arg(QString::fromLatin1(c.stored))));
        Open(kLesson, Mode::Test);
        nextScore = 0;
        PressStop();
        EXPECT_EQ(SavedLine(kLesson).toStdString(), c.saved);
    }
}

TEST_F(ExerciseCycleTest, EvaluatingTheLessonListCountsAnAttemptOnly) {
    g.nLesson = 0;
    EvaluateExercise(frm, GradingReason::Stop);
    EXPECT_EQ(g.LessonAttempts[0], 1);
    EXPECT_EQ(checked, 0);
}

TEST_F(ExerciseCycleTest, TheFirstTestGradingSavesTheProgressLinePracticeSavesNothing) {
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), "begin\r\nname=Ann\r\nupper=90\r\nend\r\n"));
    StartAt(1, false);
    nextScore = 100;
    PressStop();
    QString text;
    ASSERT_TRUE(ReadEncodedFile(PlayerFilePath(), text));
    EXPECT_TRUE(text.contains("\r\nlesson96=L3S100M1Q1\r\n")) << text.toStdString();
    QString backup;
    ASSERT_TRUE(ReadEncodedFile(PlayerBackupPath(), backup));
    EXPECT_EQ(backup, text);

    // A second Stop saves nothing more.
    nextScore = 0;
    PressStop();
    ASSERT_TRUE(ReadEncodedFile(PlayerFilePath(), text));
    EXPECT_TRUE(text.contains("lesson96=L3S100M1Q1"));

    // Practice mode grades without saving.
    frm.mnuPracticeMode->setChecked(true);
    modal().AnswerMessage(vbYes);
    PressGo();  // "Skip to next exercise?"
    nextScore = 100;
    PressStop();
    QString after;
    ASSERT_TRUE(ReadEncodedFile(PlayerFilePath(), after));
    EXPECT_EQ(after, text);
}

}  // namespace exercise_cycle_test
