// Lesson 17's palettes: selecting the lesson (five palettes shown), laying
// out the palettes again, and a click on a note-value tool.
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include "common/state.h"
#include "layout/palette_configuration.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/screen.h"
#include "shell/frm_tonquill.h"
#include "shell/selection.h"
#include "shell/startup.h"

namespace {

struct Lesson17 {
    tq::frmTonquill frm;
    Lesson17() {
        tq::InitializeMainWindow(frm);
        tq::LoadMainWindow(frm);
        tq::g.sPlayerName = "Bench";
        frm.mnuPracticeMode->setChecked(true);
        tq::SetScreenSizeTwips(QSizeF(15360, 11520));
        tq::SelectFrame(frm, 17);
    }
    ~Lesson17() { tq::SetScreenSizeTwips(QSizeF()); }
};

// Closed palettes are deleted by the event loop between two selections.
void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void BM_SelectLesson17(benchmark::State& state) {
    Lesson17 l;
    for (auto _ : state) {
        tq::SelectFrame(l.frm, 17);
        state.PauseTiming();
        DeleteClosedWindows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectLesson17)->Unit(benchmark::kMillisecond);

void BM_ConfigurePalettesLesson17(benchmark::State& state) {
    Lesson17 l;
    for (auto _ : state) tq::ConfigurePalettes(l.frm);
}
BENCHMARK(BM_ConfigurePalettesLesson17)->Unit(benchmark::kMicrosecond);

void BM_ClickQuarterLesson17(benchmark::State& state) {
    Lesson17 l;
    bool quarter = true;
    for (auto _ : state) {
        tq::ClickButton(l.frm, tq::PaletteId::Notes, quarter ? "Quarter" : "Half");
        quarter = !quarter;
    }
}
BENCHMARK(BM_ClickQuarterLesson17)->Unit(benchmark::kMicrosecond);

}  // namespace
