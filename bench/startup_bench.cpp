// Building, loading and showing the main window (what start-up does before
// the splash screen), and the memory the process holds once it is shown.
#include <QFile>
#include <benchmark/benchmark.h>

#include "shell/frm_tonquill.h"
#include "shell/startup.h"

namespace {

double ResidentMegabytes() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

void BM_MainWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        tq::frmTonquill frm;
        tq::InitializeMainWindow(frm);
        tq::LoadMainWindow(frm);
        frm.show();
        state.counters["rss_MB"] = ResidentMegabytes();
    }
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
