// A save that comes while another tutor, a process of its own, holds the
// player file's lock: it waits for as long as that tutor writes, the window
// answering and saying what it waits for, and nothing the student or a timer
// does starts inside it.
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QToolButton>
#include <functional>
#include <memory>
#include <utility>

#include "platform/modal.h"
#include "players/player_file.h"
#include "players/player_fixture.h"
#include "support/fakes.h"

namespace lock_wait_test {

using namespace tq;
using namespace tqtest;

namespace {

constexpr int kLesson = 1;

// Longer than the three seconds a save once waited at most, as a large file
// takes to write; the countdown's timer (500 ms) comes due several times.
constexpr int kLongWriteMs = 3500;
// A tutor that holds the lock until it is stopped.
constexpr int kUntilStoppedMs = 600'000;
// Bounds only a hang reaches.
constexpr int kHangMs = 60'000;

// Another tutor: it takes the player file's lock through the program's own
// code, holds it for holdMs, then adds the player `name`.
struct OtherTutor {
    QProcess process;

    OtherTutor(int holdMs, const QString& name) {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationDirPath() + "/tonquill_lock_holder",
                      {Fakes().dataFolder, Fakes().homeFolder, QString::number(holdMs), name});
        EXPECT_TRUE(process.waitForStarted(kHangMs));
        EXPECT_TRUE(process.waitForReadyRead(kHangMs));
        EXPECT_EQ(process.readLine().trimmed(), "held");
    }
    ~OtherTutor() {
        process.kill();
        process.waitForFinished(kHangMs);
    }
    bool Wrote() {
        if (process.state() != QProcess::NotRunning) process.waitForFinished(kHangMs);
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
};

// What the student sees of the window while the save waits: looked at each
// time the waiting tutor serves its windows. Should the wait never end (a
// fault), the program's clock is moved past the wait's bound after a minute,
// so that the test fails instead of hanging.
struct WhileWaiting {
    struct Seen {
        bool over = false;
        bool note = false;   // the note, with its text, stood over the window
        int paints = 0;      // the window painted while the save waited
        QDeadlineTimer hang{kHangMs};
        std::function<void()> act;  // done once, the first time the windows are served
    };
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();
    QWidget& window;

    explicit WhileWaiting(QWidget& w) : window(w) {
        window.installEventFilter(&paints_);
        paints_.seen = seen;
        Look(seen, &window);
    }
    ~WhileWaiting() { End(); }
    // Once the save is over: nothing more is looked at.
    void End() {
        seen->over = true;
        window.removeEventFilter(&paints_);
    }

private:
    struct PaintCount : QObject {
        std::shared_ptr<Seen> seen;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && !seen->over) ++seen->paints;
            return false;
        }
    } paints_;

    static bool NoteShown() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "waitNote" || !w->isVisible()) continue;
            for (const QLabel* l : w->findChildren<QLabel*>())
                if (l->text() == kWaitingForPlayerFile) return true;
        }
        return false;
    }

    static void Look(std::shared_ptr<Seen> s, QWidget* window) {
        QMetaObject::invokeMethod(
            qApp,
            [s, window] {
                if (s->over) return;
                if (auto act = std::exchange(s->act, nullptr)) act();
                s->note = s->note || NoteShown();
                if (s->hang.hasExpired()) Fakes().clock.Advance(kPlayerFileLockWaitMs);
                window->update();
                Look(s, window);
            },
            Qt::QueuedConnection);
    }
};

QStringList PlayerNames() {
    QStringList names;
    for (const PlayerBlock& b : PlayerBlocks(ReadPlayers())) names << b.name;
    return names;
}

struct LockWaitTest : LessonTest {
    LockWaitTest() { frm.show(); }

    // The prompts of the messages shown since the lesson was opened, but for
    // the notice of each exercise, one to a line.
    static std::string Messages() {
        QStringList shown = Fakes().modal.Prompts();
        shown.removeIf([](const QString& p) { return p.startsWith("Starting lesson "); });
        return shown.join('\n').toStdString();
    }
    void Open(int lesson, Mode mode) {
        LessonTest::Open(lesson, mode);
        Fakes().modal.messages.clear();
    }
};

}  // namespace

TEST_F(LockWaitTest, TwoTutorsGradingAtOnceBothSaveWhileOneWritesPastTheOldWait) {
    Open(kLesson, Mode::Test);
    OtherTutor other(kLongWriteMs, "Bob");
    WhileWaiting waiting(frm);
    PressStop();
    waiting.End();

    EXPECT_TRUE(other.Wrote());
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(PlayerNames(), QStringList({"Ann", "Bob"}));
    EXPECT_EQ(SavedLine(kLesson).section('Q', 1), "1");
    EXPECT_EQ(Bytes(PlayerBackupPath()), Bytes(PlayerFilePath()));
    EXPECT_FALSE(QFile::exists(PlayerFileLockPath()));

    // The window answered: it painted, and said what it waited for, and the
    // note is gone with the wait.
    EXPECT_GT(waiting.seen->paints, 0);
    EXPECT_TRUE(waiting.seen->note);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->objectName() == "waitNote" && w->isVisible());
}

TEST_F(LockWaitTest, ATutorKilledWhileHoldingTheLockLetsTheSaveGoOn) {
    Open(kLesson, Mode::Test);
    OtherTutor other(kUntilStoppedMs, "Bob");
    // The program's clock stands still: only the holder's end can end the wait.
    WhileWaiting waiting(frm);
    waiting.seen->act = [this, &other] {
        EXPECT_FALSE(frm.fExerciseOpen);  // graded: the save waits
        other.process.kill();
    };
    PressStop();
    waiting.End();

    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(PlayerNames(), QStringList({"Ann"}));
    EXPECT_EQ(SavedLine(kLesson).section('Q', 1), "1");
    EXPECT_FALSE(QFile::exists(PlayerFileLockPath()));
}

TEST_F(LockWaitTest, NeitherAClickNorTheCountdownStartsAGradingInsideASaveThatWaits) {
    Open(kLesson, Mode::Test);
    ASSERT_TRUE(frm.Timer1.isActive());
    Fakes().clock.Advance(24LL * 3600 * 1000);  // the countdown has run out
    OtherTutor other(kLongWriteMs, "Bob");

    // While the save of a new interval terminology waits, the student clicks
    // Stop and the countdown's timer comes due.
    QToolButton* stop = frm.cmdStop->get();
    ASSERT_TRUE(stop->isVisible() && stop->isEnabled());
    const QPointF at = QRectF(stop->rect()).center();
    WhileWaiting waiting(frm);
    waiting.seen->act = [stop, at] {
        EXPECT_EQ(g.nIntervalTerm, 2);  // the save waits
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(stop, new QMouseEvent(t, at, stop->mapToGlobal(at), Qt::LeftButton,
                                                              t == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                            : Qt::NoButton,
                                                              Qt::NoModifier));
    };
    frm.mnuIntervalTerm[2]->trigger();
    waiting.End();

    // Saved, and nothing graded inside the save.
    EXPECT_TRUE(other.Wrote());
    EXPECT_EQ(Messages(), "");
    EXPECT_TRUE(FindPlayerBlock(ReadPlayers(), "name=Ann").contains("\r\ninterval=2\r\n"));
    EXPECT_EQ(PlayerNames(), QStringList({"Ann", "Bob"}));
    EXPECT_TRUE(frm.fExerciseOpen);
    EXPECT_EQ(g.LessonAttempts[kLesson], 0);

    // The countdown grades once the save is over; the click, made while the
    // window waited, is gone.
    const QString outOfTime = "Sorry, you ran out of time.";
    for (QDeadlineTimer hang(kHangMs); Messages().empty() && !hang.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Messages(), outOfTime.toStdString());
    EXPECT_FALSE(frm.fExerciseOpen);
    EXPECT_EQ(g.LessonAttempts[kLesson], 1);
    EXPECT_EQ(SavedLine(kLesson).section('Q', 1), "1");
}

}  // namespace lock_wait_test
