// A test-mode countdown belongs to its exercise: every way of leaving an
// exercise with its clock running ends that clock, even where the clock's
// timer ticks on while the student answers the questions on the way out,
// and no time-out grades or records an exercise that is no longer open.
#include <gtest/gtest.h>

#include <string>

#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "players/frm_player.h"
#include "shell/exercise_cycle.h"
#include "shell/player_commands.h"
#include "shell/frm_tonquill.h"
#include "shell/shutdown.h"
#include "support/lesson_fixture.h"

namespace leaving_timed_exercise_test {

using namespace tq;

namespace {

const QString kTimeOut = QStringLiteral("Sorry, you ran out of time.");

// One lesson of each family.
constexpr int kLessons[] = {5, 30, 40, 56, 69, 75, 81, 94};

enum class Way {
    RestartYesYes,   // restart, and enter the lesson again in test mode
    RestartYesNo,    // restart, but not in test mode: the exercise stays
    RestartNo,       // not restarted: the exercise stays
    NewLessonYes,    // left for the lesson list, graded as left
    NewLessonNo,     // stays
    LessonList,      // the window goes back to the list (a player deleted)
    SelectPlayer,    // the player dialog, cancelled: the exercise stays
    Quit,            // the window closed, the exercise graded as left
};

struct Case {
    Way way;
    const char* name;
    bool staysOpen;     // the exercise is still the one shown afterwards
    bool newExercise;   // a fresh exercise 1 is shown afterwards
    int attempts;       // attempts the leaving itself records
};

constexpr Case kWays[] = {
    {Way::RestartYesYes, "RestartYesYes", false, true, 0},  // the figures start afresh
    {Way::RestartYesNo, "RestartYesNo", true, false, 0},
    {Way::RestartNo, "RestartNo", true, false, 0},
    {Way::NewLessonYes, "NewLessonYes", false, false, 1},
    {Way::NewLessonNo, "NewLessonNo", true, false, 0},
    {Way::LessonList, "LessonList", false, false, 0},
    {Way::SelectPlayer, "SelectPlayer", true, false, 0},
    {Way::Quit, "Quit", false, false, 1},
};

struct LeavingTimedExercise : tqtest::LessonTest, testing::WithParamInterface<int> {
    // The countdown's next tick, as the event loop would deliver it, after
    // more than the whole allowance and the minute the display adds.
    void TickPastTheDeadline() {
        tqtest::Fakes().clock.Advance(1000LL * 3600);
        Timer1_Timer(frm);
    }
    // The attempts the player file records for the lesson.
    int SavedAttempts(int lesson) const {
        const QString line = SavedLine(lesson);
        const qsizetype q = line.lastIndexOf(QLatin1Char('Q'));
        return q < 0 ? 0 : line.mid(q + 1).toInt();
    }
    int TimeOuts() const { return static_cast<int>(tqtest::Fakes().modal.Prompts().count(kTimeOut)); }

    void Leave(Way way) {
        switch (way) {
            case Way::RestartYesYes:
                modal().AnswerMessage(vbYes);
                modal().AnswerMessage(vbYes);
                mnuGameRestart_Click(frm);
                break;
            case Way::RestartYesNo:
                modal().AnswerMessage(vbYes);
                modal().AnswerMessage(vbNo);
                mnuGameRestart_Click(frm);
                break;
            case Way::RestartNo:
                modal().AnswerMessage(vbNo);
                mnuGameRestart_Click(frm);
                break;
            case Way::NewLessonYes:
                modal().AnswerMessage(vbYes);
                mnuGameNewLesson_Click(frm);
                break;
            case Way::NewLessonNo:
                modal().AnswerMessage(vbNo);
                mnuGameNewLesson_Click(frm);
                break;
            case Way::LessonList:
                frm.ShowLessonListScreen();
                break;
            case Way::SelectPlayer:
                modal().OnForm("frmPlayer", [this](QWidget* w) {
                    TickPastTheDeadline();
                    static_cast<frmPlayer*>(w)->cmdCancel_Click();
                });
                mnuGamePlayer_Click(frm);
                break;
            case Way::Quit:
                modal().AnswerMessage(vbYes);
                if (QueryUnloadMainWindow(frm)) UnloadMainWindow(frm);
                break;
        }
    }
};

}  // namespace

TEST_P(LeavingTimedExercise, EveryWayEndsTheClockWithTheTimerTickingUnderEachQuestion) {
    const int lesson = GetParam();
    {
        // Quitting comes last: the window is unloaded after it.
        for (const Case& c : kWays) {
            SCOPED_TRACE(c.name);
            modal().WhileMessageShows(nullptr);
            Open(lesson, Mode::Test);
            ASSERT_TRUE(frm.Timer1.isActive());
            ASSERT_TRUE(frm.fExerciseOpen);
            const int saved = SavedAttempts(lesson);
            const int allowance = CurrentLesson().rules.AllowanceAt(frm.nExerciseCounter);
            tqtest::Fakes().modal.messages.clear();

            // The student takes long over every question on the way out.
            modal().WhileMessageShows([this](const MessageRequest& m) {
                if (m.prompt != kTimeOut) TickPastTheDeadline();
            });
            Leave(c.way);
            EXPECT_EQ(TimeOuts(), 0) << "a time-out came while a question was up";
            modal().WhileMessageShows(nullptr);
            EXPECT_TRUE(modal().AllAnswersUsed());

            if (c.staysOpen) {
                // Still the exercise it was, its clock running on: past its
                // deadline, the next tick grades it, once.
                EXPECT_EQ(g.nLesson, lesson);
                EXPECT_TRUE(frm.fExerciseOpen);
                EXPECT_TRUE(frm.Timer1.isActive());
                TickPastTheDeadline();
                EXPECT_EQ(TimeOuts(), 1);
                EXPECT_FALSE(frm.fExerciseOpen);
                EXPECT_EQ(SavedAttempts(lesson), saved + 1);
            } else if (c.newExercise) {
                // A new exercise with its own full clock.
                EXPECT_EQ(g.nLesson, lesson);
                EXPECT_TRUE(frm.fExerciseOpen);
                EXPECT_TRUE(frm.Timer1.isActive());
                Timer1_Timer(frm);
                const int shown = 60 + allowance;
                EXPECT_EQ(frm.lblTime->Caption.v(), QStringLiteral("%1:%2:%3")
                                                        .arg(shown / 3600, 2, 10, QLatin1Char('0'))
                                                        .arg(shown / 60 % 60, 2, 10, QLatin1Char('0'))
                                                        .arg(shown % 60, 2, 10, QLatin1Char('0')));
                EXPECT_EQ(g.LessonAttempts[static_cast<size_t>(lesson)], 0);
                // Left again, that clock ends with it.
                frm.ShowLessonListScreen();
                TickPastTheDeadline();
                EXPECT_EQ(TimeOuts(), 0);
            } else {
                // Left: the old clock never grades, however long it waits.
                EXPECT_FALSE(frm.fExerciseOpen);
                EXPECT_FALSE(frm.Timer1.isActive());
                TickPastTheDeadline();
                TickPastTheDeadline();
                EXPECT_EQ(TimeOuts(), 0);
                EXPECT_EQ(SavedAttempts(lesson), saved + c.attempts);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OneLessonOfEachFamily, LeavingTimedExercise, testing::ValuesIn(kLessons),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace leaving_timed_exercise_test
