// The intervals palette's two paths: a number click that puts its tile on
// the last free one of 20 answer lines (the worst case of the search for a
// free line), and a press with a quality tool that rewrites an interval tile.
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include "canvas/label_tiles.h"
#include "common/state.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"
#include "shell/startup.h"

namespace {

struct IntervalLesson {
    tq::frmTonquill frm;
    IntervalLesson() {
        tq::InitializeMainWindow(frm);
        tq::LoadMainWindow(frm);
        tq::g.sPlayerName = "Bench";
        tq::g.nLesson = 37;
        tq::g.nIntervalTerm = 3;
        for (int i = 1; i <= 20; ++i) frm.LineBase.Load(i).SetEnds(1170 + 1000 * i, 2430, 1845 + 1000 * i, 2430);
    }
};

void BM_NumberClickOnLastFreeOf20Lines(benchmark::State& state) {
    IntervalLesson lesson;
    tq::frmTonquill& frm = lesson.frm;
    for (int i = 1; i <= 19; ++i) tq::ClickButton(frm, tq::PaletteId::Intervals, "5th");
    for (auto _ : state) {
        tq::ClickButton(frm, tq::PaletteId::Intervals, "3rd");
        state.PauseTiming();
        if (frm.lblLetter.UBound() != 20) state.SkipWithError("the number was not placed on line 20");
        frm.lblLetter.Unload(20);
        tq::g.SymbolInUse(20, 1) = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NumberClickOnLastFreeOf20Lines)->Unit(benchmark::kMicrosecond);

void BM_QualityPressRewritesATile(benchmark::State& state) {
    IntervalLesson lesson;
    tq::frmTonquill& frm = lesson.frm;
    tq::ClickButton(frm, tq::PaletteId::Intervals, "3rd");
    tq::ClickButton(frm, tq::PaletteId::Intervals, "Minus");
    for (auto _ : state) {
        tq::lblLetter_MouseDown(frm, 1, 20, 20);
        state.PauseTiming();
        if (frm.lblLetter(1).Caption.v() != "min 3") state.SkipWithError("the tile was not rewritten");
        frm.lblLetter(1).Caption = "3";
        tq::lblLetter_MouseUp(frm, 1, 20, 20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QualityPressRewritesATile)->Unit(benchmark::kMicrosecond);

}  // namespace
