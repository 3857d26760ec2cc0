// Selecting every lesson in turn and going back to the lesson list.
#include <benchmark/benchmark.h>

#include "common/state.h"
#include "platform/modal.h"
#include "shell/frm_tonquill.h"
#include "shell/selection.h"
#include "shell/startup.h"

namespace {

void BM_SelectEachLessonAndBack(benchmark::State& state) {
    tq::frmTonquill frm;
    tq::InitializeMainWindow(frm);
    tq::LoadMainWindow(frm);
    tq::g.sPlayerName = "Bench";
    frm.mnuPracticeMode->setChecked(true);
    for (auto _ : state) {
        // Going back to 0 after each lesson makes every selection start from the list and not from
        // the lesson before.
        for (int lesson = 1; lesson <= tq::kLessonCount; ++lesson) {
            tq::SelectFrame(frm, lesson);
            tq::SelectFrame(frm, 0);
        }
    }
    // Each pass makes two SelectFrame calls a lesson, hence the factor 2. The flags multiply by
    // the iterations, divide by the elapsed time and invert the result, which gives time per call
    // instead of calls per second.
    state.counters["per_selection_ms"] =
        benchmark::Counter(2.0 * tq::kLessonCount, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
// The count is fixed at three because one pass already goes through the whole course.
BENCHMARK(BM_SelectEachLessonAndBack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
