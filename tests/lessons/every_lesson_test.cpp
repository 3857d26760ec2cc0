// Every lesson played through as a student goes through it without
// answering: chosen from the list, each exercise drawn, graded with Stop and
// left with Go up to the lesson's finish and past it, then New Lesson back to
// the list, whose row must show what the exercises saved. In test mode the
// player's bounds are 0%, so that every graded exercise moves the lesson on.
//
// Every lesson and mode is a test of its own, so that the shards share them.
// A few seeds are played here; TONQUILL_SMOKE_SEEDS=n plays n seeds for
// every lesson and mode.
#include <QRegularExpression>
#include <QTreeWidget>
#include <algorithm>
#include <set>
#include <vector>

#include "common/state.h"
#include "lessons/cadences/cadence_staves.h"
#include "lessons/cadences/write_cadences_check.h"
#include "palettes/frm_time.h"
#include "platform/modal.h"
#include "platform/numeric.h"
#include "players/player_file.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_catalogue.h"
#include "shell/lesson_dispatch.h"
#include "support/lesson_fixture.h"
#include "theory/data_files.h"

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
void WriteAnnsBlock(const QStringList& lines) {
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

class EveryLessonSmoke : public tqtest::LessonTest, public testing::WithParamInterface<SmokeCase> {
protected:
    int lesson() const { return GetParam().lesson; }
    bool practice() const { return GetParam().practice; }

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
        if (!practice()) {
            ASSERT_FALSE(modal().messages.empty());
            EXPECT_EQ(modal().messages.back().prompt,
                      QStringLiteral("Starting lesson %1 exercise %2").arg(lesson()).arg(counter - 1));
        }
    }

    // Stop: the exercise is graded into a whole percentage and closes.
    int PressStopAndReadScore() {
        PressStop();
        const QRegularExpressionMatch m = QRegularExpression("^(-?\\d+)%$").match(Score());
        EXPECT_TRUE(m.hasMatch()) << Score().toStdString();
        const int score = m.captured(1).toInt();
        EXPECT_LE(score, 100);
        EXPECT_GE(score, lesson() == 80 ? kSmokeLowestScore80 : 0);
        EXPECT_FALSE(frm.fExerciseOpen);
        EXPECT_TRUE(frm.cmdGo->Enabled);
        return score;
    }

    // Every message since `from` is one the exercise cycle shows when it
    // goes as it should.
    void ExpectOnlyCycleMessages(size_t from) {
        static const QStringList kCycle = {"The Practice Mode is deactivated. Continue anyway?",
                                           "Skip to next exercise?", "Congratulations, You Did It!"};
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

    void PlayThrough(unsigned seed);
};

void EveryLessonSmoke::PlayThrough(unsigned seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const tq::LessonRules& rules = tq::Lessons()[lesson()].rules;
    const int last = rules.finalCounter;
    const int restart = practice() ? 2 : rules.restartCounter;
    ASSERT_TRUE(tq::Lessons()[lesson()].generate) << "lesson " << lesson() << " has no exercises";

    WriteAnnsBlock({"upper=0", "lower=0"});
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
        if (std::ranges::find(kSmokeLessonsNeedingATime, lesson()) != std::end(kSmokeLessonsNeedingATime))
            WriteTheAskedTime();
        if (HasFatalFailure()) return;
        const size_t beforeStop = modal().messages.size();
        const int score = PressStopAndReadScore();
        ++stops;
        if (finished) break;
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

}  // namespace
