// A click on the letter palette that puts a key name on the last free one of
// 30 answer lines: the worst case of the search for a free line.
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include "common/state.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"
#include "shell/startup.h"

namespace {

void BM_LetterClickOnLastFreeOf30Lines(benchmark::State& state) {
    tq::frmTonquill frm;
    tq::InitializeMainWindow(frm);
    tq::LoadMainWindow(frm);
    tq::g.sPlayerName = "Bench";
    tq::g.nLesson = 9;
    for (int i = 1; i <= 30; ++i) frm.LineBase.Load(i).SetEnds(1000 + 40 * i, 500 * i, 2200 + 40 * i, 500 * i);
    for (int i = 1; i <= 29; ++i) tq::ClickButton(frm, tq::PaletteId::LetterNames, "LetterD");
    for (auto _ : state) {
        tq::ClickButton(frm, tq::PaletteId::LetterNames, "LetterG");
        state.PauseTiming();
        if (frm.ChordSymbol.UBound() != 30) state.SkipWithError("the key name was not placed on line 30");
        frm.ChordSymbol.Unload(30);
        tq::g.SymbolInUse(30, 1) = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LetterClickOnLastFreeOf30Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
