// The staff canvas under the student's hand: a press that adds a note, the
// re-spacing of a full scale after a drop, and the pointer moving over a
// staff with its leger-line previews.
#include <benchmark/benchmark.h>

#include "canvas/adding_symbols.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace {

using namespace tq;

Staff& LoadStaff(frmTonquill& frm) {
    Staff& s = frm.StaffLines.Load(1);
    s.Left = 1000;
    s.Top = 1000;
    s.Width = 12000;
    s.Height = 1860;
    return s;
}

void ClearNotes(frmTonquill& frm) {
    for (int i = frm.NoteSymbol.UBound(); i >= 1; --i) frm.NoteSymbol.Unload(i);
    g.SymbolInUse.ClearColumn(kNoteColumn);
}

// Lesson 36: a quarter note a press, up to the staff's 27.
void BM_PressAddsANote(benchmark::State& state) {
    g = Shared{};
    frmTonquill frm;
    LoadStaff(frm);
    g.nLesson = 36;
    ShowPalette(frm, Palette(frm, PaletteId::Notes));
    ClickButton(frm, PaletteId::Notes, "Quarter");
    for (auto _ : state) {
        for (int k = 0; k < 27; ++k) StaffLines_Click(frm, 1, 2000, 300 + 75 * (k % 9));
        state.PauseTiming();
        ClearNotes(frm);
        state.ResumeTiming();
    }
    state.counters["per_press"] =
        benchmark::Counter(27, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PressAddsANote)->Unit(benchmark::kMicrosecond);

// 27 quarter notes standing in reverse order, re-spaced after a drop.
void BM_RespaceRhythmOf27Notes(benchmark::State& state) {
    g = Shared{};
    frmTonquill frm;
    LoadStaff(frm);
    ShowPalette(frm, Palette(frm, PaletteId::Notes));
    ClickButton(frm, PaletteId::Notes, "Quarter");
    for (int k = 0; k < 27; ++k) AddNoteSymbol(frm, 1, 300, frm.StaffLines, frm.NoteSymbol, 27, 1100, 450);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i <= 27; ++i) frm.NoteSymbol(i).Left = 20000 - 450 * i;
        state.ResumeTiming();
        RespaceRhythm(frm, 1, 0, 0, frm.StaffLines, frm.NoteSymbol, 450);
    }
}
BENCHMARK(BM_RespaceRhythmOf27Notes)->Unit(benchmark::kMicrosecond);

// Lesson 2: the pointer above and below the staff, ten previews to place.
void BM_HoverOverTheStaff(benchmark::State& state) {
    g = Shared{};
    frmTonquill frm;
    g.nLesson = 2;
    for (int e = 1; e <= 10; ++e) frm.lnLeger.Load(e);
    double y = -400;
    for (auto _ : state) {
        StaffLines_MouseMove(frm, 0, 2000, y);
        y = y < 0 ? 2400 : -400;
    }
}
BENCHMARK(BM_HoverOverTheStaff)->Unit(benchmark::kMicrosecond);

}  // namespace
