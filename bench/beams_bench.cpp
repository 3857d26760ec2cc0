// The beam commands over a staff of 50 eighths: Beam over all of them
// selected, the tuplet number of their beam put on and taken off, and a
// click on a Miscellaneous palette button in lesson 87.
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "palettes/beams.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "palettes/tuplets.h"
#include "platform/screen.h"
#include "shell/frm_tonquill.h"
#include "shell/selection.h"
#include "shell/startup.h"

namespace {

using namespace tq;

constexpr int kNotes = 50;

// Lesson 87 with one staff of 50 eighths, all selected.
struct Staff50 {
    frmTonquill frm;
    Staff50() {
        InitializeMainWindow(frm);
        LoadMainWindow(frm);
        g.sPlayerName = "Bench";
        frm.mnuPracticeMode->setChecked(true);
        SetScreenSizeTwips(QSizeF(15360, 11520));
        SelectFrame(frm, 87);
        Staff& s = frm.StaffLines.Load(1);
        s.Left = 1000;
        s.Top = 1000;
        s.Width = 30000;
        for (int k = 1; k <= kNotes; ++k) {
            g.SymbolInUse(k, kNoteColumn) = true;
            Note& n = frm.NoteSymbol.Load(k);
            n.Tag = "1";
            n.Note = 3;
            n.Left = 1500 + 300.0 * k;
            n.Top = 1000 - 75.0 * (k % 5);
        }
        SelectAll();
    }
    ~Staff50() { SetScreenSizeTwips(QSizeF()); }
    void SelectAll() {
        for (int k = 1; k <= kNotes; ++k) frm.NoteSymbol(k).ForeColor = SelectColor;
    }
};

void DeleteUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void BM_BeamItOver50Notes(benchmark::State& state) {
    Staff50 l;
    for (auto _ : state) {
        BeamIt(l.frm.StaffLines, l.frm.BeamFlag, l.frm.NoteSymbol);
        state.PauseTiming();
        l.SelectAll();
        UnBeamIt(l.frm.StaffLines, l.frm.BeamFlag, l.frm.NoteSymbol, l.frm.lblAs);
        l.SelectAll();
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BeamItOver50Notes)->Unit(benchmark::kMicrosecond);

// Each call puts the number on or takes it off, and clears the selection.
void BM_TuplitOver50Notes(benchmark::State& state) {
    Staff50 l;
    BeamIt(l.frm.StaffLines, l.frm.BeamFlag, l.frm.NoteSymbol);
    for (auto _ : state) {
        l.frm.NoteSymbol(1).ForeColor = SelectColor;
        Tuplit(l.frm, l.frm.StaffLines, l.frm.BeamFlag, l.frm.NoteSymbol, l.frm.lblAs);
        state.PauseTiming();
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TuplitOver50Notes)->Unit(benchmark::kMicrosecond);

void BM_MiscPaletteClick(benchmark::State& state) {
    Staff50 l;
    bool arrow = true;
    for (auto _ : state) {
        ClickButton(l.frm, PaletteId::Misc, arrow ? "Arrow" : "Barline");
        arrow = !arrow;
    }
}
BENCHMARK(BM_MiscPaletteClick)->Unit(benchmark::kMicrosecond);

}  // namespace
