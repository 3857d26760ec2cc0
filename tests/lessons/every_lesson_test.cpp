// Every lesson played through as a student goes through it without
// answering: chosen from the list, each exercise drawn, graded with Stop and
// left with Go up to the lesson's finish and past it, then New Lesson back to
// the list, whose row must show what the exercises saved. In test mode the
// player's bounds are 0%, so that every graded exercise moves the lesson on,
// and the last exercise is graded when its time runs out.
//
// Every lesson and mode is a test of its own, so that the shards share them.
// A few seeds are played here; TONQUILL_SMOKE_SEEDS=n plays n seeds for
// every lesson and mode.
#include <QRegularExpression>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "common/state.h"
#include "lesson_table/lesson_catalogue.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/cadences/cadence_staves.h"
#include "lessons/cadences/write_cadences_check.h"
#include "palettes/frm_time.h"
#include "platform/modal.h"
#include "platform/numeric.h"
#include "players/player_file.h"
#include "shell/exercise_cycle.h"
#include "shell/frm_tonquill.h"
#include "support/lesson_fixture.h"
#include "theory/data_files.h"

namespace every_lesson_test {

namespace {

constexpr int kSmokeLowestScore80 = -1000;  // lesson 80 takes points off below 0

std::vector<unsigned> SmokeSeeds() {
    int count = 3;
    const QByteArray asked = qgetenv("TONQUILL_SMOKE_SEEDS");
    if (!asked.isEmpty()) count = std::clamp(asked.toInt(), 1, 1000);
    std::vector<unsigned> seeds;
    // The first is the seed every other lesson test opens with.
    for (int i = 0; i < count; ++i) seeds.push_back(20261212u + 7919u * static_cast<unsigned>(i));
    return seeds;
}

// What the player file holds for Ann: her block with the given lines.
void WriteSmokePlayerFile(const QStringList& lines) {
    QString text = "begin\r\nname=Ann\r\n";
    for (const QString& line : lines) text += line + "\r\n";
    text += "end\r\n";
    ASSERT_TRUE(tq::WriteEncodedFile(tq::PlayerFilePath(), text));
}

QTreeWidgetItem* SmokeListRow(tq::frmTonquill& frm, int lesson) {
    QTreeWidget* list = frm.lvwLesson->get();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (tq::Int(tq::Val(list->topLevelItem(i)->text(0))) == lesson) return list->topLevelItem(i);
    return nullptr;
}

struct SmokeCase {
    int lesson;
    bool practice;
};

void PrintTo(const SmokeCase& c, std::ostream* os) {
    *os << "lesson " << c.lesson << (c.practice ? " in practice mode" : " in test mode");
}

// The written cadences keep an exercise open on Stop until some time
// signature is written: these lessons get the time their instruction asks
// for on the first cadence's staves before Stop.
constexpr int kSmokeLessonsNeedingATime[] = {68, 70, 71};

// One lesson played in one mode.
class SmokeLessonPlay : public tqtest::LessonTest {
protected:
    int lesson() const { return case_.lesson; }
    bool practice() const { return case_.practice; }
    SmokeCase case_{};

    // The exercise at `counter` is open and shows something: its instruction,
    // its number, and some element of the lesson frame's arrays.
    void ExpectExerciseDrawn(int counter) {
        EXPECT_EQ(tq::g.nLesson, lesson());
        EXPECT_TRUE(frm.fExerciseOpen);
        EXPECT_FALSE(frm.cmdGo->Enabled);
        EXPECT_TRUE(frm.fraLesson0->Visible);
        EXPECT_EQ(frm.lblLevel->Caption.v(), QString::number(counter - 1));
        const QString instruction = (*frm.lblLessonName)->toPlainText();
        const QString number = QString::number(lesson()) + ". ";
        EXPECT_TRUE(instruction.startsWith(number) && instruction.size() > number.size() + 3)
            << instruction.toStdString();
        int shown = 0;
        for (const tq::Control* c : frm.fraLesson0->findChildren<tq::Control*>())
            if (c->objectName().contains('(') && c->isVisibleTo(frm.fraLesson0)) ++shown;
        EXPECT_GT(shown, 0) << "an empty lesson frame";
        EXPECT_EQ(frm.Timer1.isActive(), !practice()) << "the test-mode countdown";
        if (!practice()) {
            ASSERT_FALSE(modal().messages.empty());
            EXPECT_EQ(modal().messages.back().prompt,
                      QStringLiteral("Starting lesson %1 exercise %2").arg(lesson()).arg(counter - 1));
        }
    }

    // Stop: the exercise is graded into a whole percentage and closes.
    int PressStopAndReadScore() {
        PressStop();
        return ReadGradedScore();
    }

    // The test-mode countdown runs out: the exercise is graded as it stands.
    int LetTheTimeRunOutAndReadScore() {
        const int allowance = tq::Lessons()[lesson()].rules.AllowanceAt(frm.nExerciseCounter);
        tqtest::Fakes().clock.Advance(1000LL * allowance + 61'000);
        const size_t before = modal().messages.size();
        tq::Timer1_Timer(frm);
        if (modal().messages.size() > before) {
            EXPECT_EQ(modal().messages[before].prompt, "Sorry, you ran out of time.");
        } else {
            ADD_FAILURE() << "the countdown ran out without a word";
        }
        return ReadGradedScore();
    }

    int ReadGradedScore() {
        const QRegularExpressionMatch m = QRegularExpression("^(-?\\d+)%$").match(Score());
        EXPECT_TRUE(m.hasMatch()) << Score().toStdString();
        const int score = m.captured(1).toInt();
        EXPECT_LE(score, 100);
        EXPECT_GE(score, lesson() == 80 ? kSmokeLowestScore80 : 0);
        EXPECT_FALSE(frm.fExerciseOpen);
        EXPECT_TRUE(frm.cmdGo->Enabled);
        EXPECT_FALSE(frm.Timer1.isActive()) << "the countdown goes on after grading";
        return score;
    }

    // Every message since `from` is one the exercise cycle shows when it
    // goes as it should.
    void ExpectOnlyCycleMessages(size_t from) {
        static const QStringList kCycle = {"The Practice Mode is deactivated. Continue anyway?",
                                           "Skip to next exercise?", "Congratulations, You Did It!",
                                           "Sorry, you ran out of time."};
        for (size_t i = from; i < modal().messages.size(); ++i) {
            const QString& prompt = modal().messages[i].prompt;
            EXPECT_TRUE(kCycle.contains(prompt) || prompt.startsWith("Starting lesson "))
                << "a message that should not be there: " << prompt.toStdString();
        }
    }

    void WriteTheAskedTime() {
        const tq::AskedCadenceTime time = tq::AskedCadenceTimeOf((*frm.lblLessonName)->toPlainText());
        tq::frmTime& palette = tq::TimePalette(frm);
        ASSERT_TRUE(palette.isVisible()) << "the time palette is not shown";
        palette.cmdBeat_Click(time.pulses == 2 ? 1 : 0);
        palette.cmdValue_Click(std::max(0, time.beat - 1));
        if (!palette.IsButtonDown()) {  // a pressed tool stays pressed from one exercise to the next
            palette.Metre1_MouseDown();
            palette.Metre1_MouseUp();
        }
        const int upper = tq::CadenceFirstBarStaff(1);
        Click(frm.StaffLines(upper), 1000, 750);
        Click(frm.StaffLines(tq::CadenceLowerStaff(upper)), 1000, 750);
    }

    // The answer some lessons need before Stop grades; nothing for the others.
    void AnswerWhatStopNeeds() {
        if (std::ranges::find(kSmokeLessonsNeedingATime, lesson()) != std::end(kSmokeLessonsNeedingATime))
            WriteTheAskedTime();
    }
};

class EveryLessonSmoke : public SmokeLessonPlay, public testing::WithParamInterface<SmokeCase> {
protected:
    void SetUp() override { case_ = GetParam(); }
    void PlayThrough(unsigned seed);
};

void EveryLessonSmoke::PlayThrough(unsigned seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const tq::LessonRules& rules = tq::Lessons()[lesson()].rules;
    const int last = rules.finalCounter;
    const int restart = practice() ? 2 : rules.restartCounter;
    ASSERT_TRUE(tq::Lessons()[lesson()].generate) << "lesson " << lesson() << " has no exercises";

    WriteSmokePlayerFile({"upper=0", "lower=0"});
    const size_t firstMessage = modal().messages.size();
    Open(lesson(), practice() ? Mode::Practice : Mode::Test, seed);
    if (HasFatalFailure()) return;

    std::set<int> played;
    int counter = 2, stops = 0, highest = 0;
    bool finished = false;
    // Up to the finish, then the exercise the lesson starts again with.
    for (int step = 0; step < 2 * last; ++step) {
        SCOPED_TRACE(testing::Message() << "exercise counter " << counter);
        ExpectExerciseDrawn(counter);
        if (HasFatalFailure()) return;
        played.insert(counter);
        highest = std::max(highest, counter - 1);
        if (finished) {
            // In test mode the exercise after the finish is left unanswered
            // until its time runs out.
            if (practice()) {
                AnswerWhatStopNeeds();
                PressStopAndReadScore();
            } else {
                LetTheTimeRunOutAndReadScore();
            }
            ++stops;
            break;
        }
        AnswerWhatStopNeeds();
        if (HasFatalFailure()) return;
        const size_t beforeStop = modal().messages.size();
        const int score = PressStopAndReadScore();
        ++stops;
        int next = counter;
        if (practice() || score >= 0)
            next = counter + 1;
        else if (counter > 2)
            next = counter - 1;
        if (next == last) {
            finished = true;
            next = restart;
            if (!practice()) {
                ASSERT_GT(modal().messages.size(), beforeStop);
                EXPECT_EQ(modal().messages[beforeStop].prompt, "Congratulations, You Did It!");
            }
        }
        if (practice()) modal().AnswerMessage(tq::vbYes);  // "Skip to next exercise?"
        PressGo();
        // Between two clicks of the student the event loop removes what an
        // exercise unloaded.
        tqtest::FlushDeletes();
        counter = next;
    }
    EXPECT_TRUE(finished);
    std::set<int> every;
    for (int c = 2; c < last; ++c) every.insert(c);
    EXPECT_EQ(played, every);

    // Back to the list: the row shows what test mode saved, practice nothing.
    const int savedCounter = frm.nExerciseCounter;
    const QString line = SavedLine(lesson());
    frm.mnuGameNewLesson->trigger();
    EXPECT_EQ(tq::g.nLesson, 0);
    EXPECT_TRUE(frm.lvwLesson->Visible);
    QTreeWidgetItem* row = SmokeListRow(frm, lesson());
    ASSERT_NE(row, nullptr);
    if (practice()) {
        EXPECT_EQ(line, "");
        EXPECT_EQ(row->text(2), "1");
        EXPECT_EQ(row->text(3), "0%");
        EXPECT_EQ(row->text(4), "0%");
        EXPECT_EQ(row->text(5), "0");
    } else {
        const QRegularExpressionMatch m = QRegularExpression("^L(\\d+)S(\\d+)M(\\d+)Q(\\d+)[TAB]?$").match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        const int exercises = tq::LessonInfoOf(lesson()).exercises;
        EXPECT_EQ(m.captured(1).toInt(), savedCounter);
        EXPECT_LE(m.captured(2).toInt(), 100);
        EXPECT_EQ(m.captured(3).toInt(), highest);
        EXPECT_EQ(m.captured(4).toInt(), stops);
        EXPECT_EQ(row->text(2), QString::number(std::min(savedCounter, exercises + 1) - 1));
        EXPECT_EQ(row->text(3), QString::number(highest * 100 / exercises) + "%");
        EXPECT_EQ(row->text(4), m.captured(2) + "%");
        EXPECT_EQ(row->text(5), QString::number(stops));
    }
    ExpectOnlyCycleMessages(firstMessage);
    EXPECT_TRUE(modal().AllAnswersUsed());
}

TEST_P(EveryLessonSmoke, PlaysEveryExerciseAndReturnsToTheList) {
    for (unsigned seed : SmokeSeeds()) {
        PlayThrough(seed);
        if (HasFatalFailure()) return;
    }
}

std::vector<SmokeCase> EveryLessonInBothModes() {
    std::vector<SmokeCase> cases;
    for (int lesson = 1; lesson <= tq::kLessonCount; ++lesson)
        for (bool practice : {true, false}) cases.push_back({lesson, practice});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Lessons, EveryLessonSmoke, testing::ValuesIn(EveryLessonInBothModes()),
                         [](const testing::TestParamInfo<SmokeCase>& info) {
                             return "Lesson" + std::to_string(info.param.lesson) +
                                    (info.param.practice ? "Practice" : "Test");
                         });

// Player files a hand or a fault has left: every lesson's progress line at
// its last exercise, at its first, or out of range. Every lesson still opens
// in test mode at an exercise it has, grades, and goes on to the next.
struct SmokeProgressFile {
    const char* what;
    // The progress value of a lesson of `exercises` exercises, and the
    // exercise the lesson must open at.
    std::function<QString(int lesson, int exercises)> value;
    std::function<int(int lesson, int exercises)> opensAt;
};

// The last exercise a lesson can be played at: the one before its finish.
int SmokeLastExercise(int lesson) { return tq::Lessons()[lesson].rules.finalCounter - 2; }

// Out-of-range values, one per lesson in turn, with the exercise each opens
// at (capped at the lesson's last).
const struct {
    const char* value;
    int opensAt;
} kSmokeBadProgress[] = {
    {"L0S100M1Q1", 1},        {"L-7S50M0Q2", 1},     {"L9999S100M9999Q3", 999}, {"L3S250M1Q1", 2},
    {"L2S-40M-2Q-7", 1},      {"Lxyz", 1},           {"", 1},                   {"L1e300S1e300M1e300Q1e300", 1},
    {"garbage!", 1},          {"L4.6S99.5M2Q1", 4},  {"L+5S+100M+1Q+1", 4},         {"LS100M1Q1", 1},
};

class EveryLessonFromABadPlayerFile : public SmokeLessonPlay, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { case_ = {GetParam(), false}; }
};

TEST_P(EveryLessonFromABadPlayerFile, OpensGradesAndGoesOn) {
    const SmokeProgressFile files[] = {
        {"every lesson at its last exercise",
         [](int, int exercises) { return QStringLiteral("L%1S100M%2Q7").arg(exercises + 1).arg(exercises); },
         [](int lesson, int) { return SmokeLastExercise(lesson); }},
        {"every lesson at its first exercise", [](int, int) { return QStringLiteral("L2S0M0Q0"); },
         [](int, int) { return 1; }},
        {"numbers out of range",
         [](int lesson, int) { return QString(kSmokeBadProgress[lesson % std::size(kSmokeBadProgress)].value); },
         [](int lesson, int) {
             return std::min(kSmokeBadProgress[lesson % std::size(kSmokeBadProgress)].opensAt,
                             SmokeLastExercise(lesson));
         }},
    };
    for (const SmokeProgressFile& file : files) {
        SCOPED_TRACE(file.what);
        QStringList lines;
        for (int n = 1; n <= tq::kLessonCount; ++n)
            lines << QStringLiteral("lesson%1=").arg(n) + file.value(n, tq::LessonInfoOf(n).exercises);
        WriteSmokePlayerFile(lines);
        const size_t firstMessage = modal().messages.size();
        Open(lesson(), Mode::Test);
        if (HasFatalFailure()) return;
        ExpectExerciseDrawn(file.opensAt(lesson(), tq::LessonInfoOf(lesson()).exercises) + 1);
        AnswerWhatStopNeeds();
        PressStopAndReadScore();
        const QRegularExpressionMatch m =
            QRegularExpression("^L(\\d+)S(\\d+)M(\\d+)Q(\\d+)[TAB]?$").match(SavedLine(lesson()));
        ASSERT_TRUE(m.hasMatch()) << SavedLine(lesson()).toStdString();
        EXPECT_LE(m.captured(2).toInt(), 100);
        EXPECT_LE(m.captured(3).toInt(), tq::LessonInfoOf(lesson()).exercises);
        PressGo();
        EXPECT_GE(frm.nExerciseCounter, 2);
        EXPECT_LE(frm.nExerciseCounter, SmokeLastExercise(lesson()) + 1);
        ExpectExerciseDrawn(frm.nExerciseCounter);
        AnswerWhatStopNeeds();
        PressStopAndReadScore();
        // Stop once more: the graded exercise keeps its score and place.
        const QString score = Score();
        const int counter = frm.nExerciseCounter;
        PressStop();
        EXPECT_EQ(Score(), score);
        EXPECT_EQ(frm.nExerciseCounter, counter);
        EXPECT_FALSE(frm.fExerciseOpen);
        EXPECT_TRUE(frm.cmdGo->Enabled);
        ExpectOnlyCycleMessages(firstMessage);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, EveryLessonFromABadPlayerFile, testing::Range(1, tq::kLessonCount + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Lesson" + std::to_string(info.param);
                         });

}  // namespace

}  // namespace every_lesson_test
