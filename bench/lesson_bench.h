#pragma once
// What the lesson benchmarks share: a main window signed in and in practice
// mode, and the loops that time laying out, answering and grading exercises.
#include <benchmark/benchmark.h>

#include <functional>

#include "shell/frm_tonquill.h"

namespace tq::bench {

struct Window {
    frmTonquill frm;
    Window();
};

// Press heights inside a staff of LineTop 25, as a student clicks them: a
// sign `step` steps below the staff's top line, a note `step` steps above
// its bottom line.
constexpr double SignPress(int step) { return 375 + 75.0 * step; }
constexpr double NotePress(int step) { return 975 - 75.0 * step; }

// Writes the right answers of the exercise on the canvas.
using Answer = std::function<void(frmTonquill&)>;

enum class AnswerTime {
    Untimed,  // only laying out and grading are timed
    Timed,    // answering is timed too (answers made as a student makes them)
};

// Times laying out exercise `counter` of `lesson`, answering it with
// `answer` and grading it; the run stops with an error at the first exercise
// not graded 100%.
void TimeExercise(benchmark::State& state, int lesson, int counter, const Answer& answer,
                  AnswerTime answerTime = AnswerTime::Untimed);

// Times laying out exercise `counter` of `lesson`.
void TimeLayOut(benchmark::State& state, int lesson, int counter);

// Times selecting `lesson` from the lesson list; the run stops with an error
// if `laidOut` says its first exercise was not laid out.
void TimeSelectLesson(benchmark::State& state, int lesson, const std::function<bool(const frmTonquill&)>& laidOut);

// What the event loop does between two clicks: posted events delivered and
// unloaded controls deleted. A benchmark runs no event loop; without this the
// queue of posted events grows with every lesson opened, each deletion
// searches the whole queue, and runs grow slower and larger the longer the
// benchmark goes on.
void RunPostedEvents();

// The memory the process holds (VmRSS), in megabytes; 0 when it cannot be
// read.
double ResidentMegabytes();

}  // namespace tq::bench
