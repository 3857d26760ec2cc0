// Building, loading and showing the main window (what start-up does before
// the splash screen), and the memory the process holds once it is shown.
#include <benchmark/benchmark.h>

#include "lesson_bench.h"
#include "shell/frm_tonquill.h"
#include "shell/startup.h"

namespace {

void BM_MainWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        tq::frmTonquill frm;
        tq::InitializeMainWindow(frm);
        tq::LoadMainWindow(frm);
        frm.show();
        state.counters["rss_MB"] = tq::bench::ResidentMegabytes();
    }
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
