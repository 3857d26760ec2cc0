/*
 * Runs the timed loops shared by the lesson benchmarks. Each loop builds its own window, then
 * repeats an exercise or a lesson selection on it, so state carries over from one iteration to the
 * next. What would make later iterations differ is reset inside the loop: the exercise counter
 * before generating, and the posted events and deferred deletions with the timer paused. A wrong
 * result ends the run with an error instead of reporting a time.
 */
#include "lesson_bench.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "shell/grading.h"
#include "shell/selection.h"
#include "shell/startup.h"

namespace tq::bench {
namespace {

// The symbols of the last exercise are deleted later by Qt; deleting them
// between runs, untimed, keeps each run's work the same.
void DeleteUnloadedSymbols(benchmark::State& state) {
    state.PauseTiming();
    RunPostedEvents();
    state.ResumeTiming();
}

}  // namespace

Window::Window() {
    InitializeMainWindow(frm);
    LoadMainWindow(frm);
    g.sPlayerName = "Bench";
    frm.mnuPracticeMode->setChecked(true);
}

void TimeExercise(benchmark::State& state, int lesson, int counter, const Answer& answer, AnswerTime answerTime) {
    Window w;
    SelectFrame(w.frm, lesson);
    for (auto _ : state) {
        // Set again in every iteration so that each one generates from the same counter value.
        w.frm.nExerciseCounter = counter;
        Lessons()[lesson].generate(w.frm);
        if (answerTime == AnswerTime::Untimed) state.PauseTiming();
        answer(w.frm);
        if (answerTime == AnswerTime::Untimed) state.ResumeTiming();
        EvaluateExercise(w.frm, GradingReason::Stop);
        if (w.frm.lblScore->Caption.v() != "100%") {
            state.SkipWithError("the exercise was not graded right");
            break;
        }
        DeleteUnloadedSymbols(state);
    }
}

void TimeLayOut(benchmark::State& state, int lesson, int counter) {
    Window w;
    SelectFrame(w.frm, lesson);
    for (auto _ : state) {
        w.frm.nExerciseCounter = counter;
        Lessons()[lesson].generate(w.frm);
        DeleteUnloadedSymbols(state);
    }
}

// Only the selection of `lesson` is timed. The check, the return to frame 0 and the event delivery
// run paused, so each iteration starts from frame 0 with the queue emptied.
void TimeSelectLesson(benchmark::State& state, int lesson, const std::function<bool(const frmTonquill&)>& laidOut) {
    Window w;
    for (auto _ : state) {
        SelectFrame(w.frm, lesson);
        state.PauseTiming();
        if (!laidOut(w.frm)) {
            state.SkipWithError("the lesson laid out no exercise");
            break;
        }
        SelectFrame(w.frm, 0);
        RunPostedEvents();
        state.ResumeTiming();
    }
}

// Ordinary events go first, so deletions they request are still carried out by the second call.
void RunPostedEvents() {
    QCoreApplication::sendPostedEvents();
    // Outside an event loop deferred deletions run only when asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double ResidentMegabytes() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // The value is in kB: "VmRSS:  20480 kB" is cut to "20480" and gives 20.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

}  // namespace tq::bench
