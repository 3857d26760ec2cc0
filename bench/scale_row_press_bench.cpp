// A press on a written scale's full row, as the student makes it: a whole
// note pressed where an erased note stood (the first, the fifth or the
// last), on a row spaced evenly (24), by its signs (29) or the chromatic row
// with its bar line (36); and the pointer resting there, the preview placed.
// The erase before each press is not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "lesson_bench.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"
#include "shell/selection.h"

namespace {

using namespace tq;

// The notes of staff 1, lowest place first.
std::vector<Note*> RowOf(frmTonquill& frm) {
    std::vector<Note*> row = OnStaff(frm.NoteSymbol, kNoteColumn, "1");
    std::sort(row.begin(), row.end(), [](const Note* a, const Note* b) { return a->Left < b->Left; });
    return row;
}

struct FullRow {
    bench::Window w;
    int places = 0;
    explicit FullRow(int lesson) {
        SelectFrame(w.frm, lesson);
        w.frm.nExerciseCounter = 2;
        Lessons()[lesson].generate(w.frm);
        ShowPalette(w.frm, Palette(w.frm, PaletteId::Notes));
        ClickButton(w.frm, PaletteId::Notes, "Whole");
        places = lesson == 36 ? 25 : 15;
        for (int k = 0; k < places; ++k) StaffLines_Click(w.frm, 1, 1000, bench::NotePress(k % 8));
    }
    // Erases the note in `place` (1 = the first) as the Eraser leaves it:
    // unloaded, its index free. Returns the press point of its head in the
    // staff.
    QPointF Erase(int place) {
        frmTonquill& frm = w.frm;
        Note& n = *RowOf(frm)[static_cast<size_t>(place - 1)];
        const Staff& staff = frm.StaffLines(1);
        const QPointF head = n.HeadRect().center() - QPointF(staff.Left, staff.Top);
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && &frm.NoteSymbol(i) == &n) {
                frm.NoteSymbol.Unload(i);
                g.SymbolInUse(i, kNoteColumn) = false;
                break;
            }
        return head;
    }
};

void PressIntoPlace(benchmark::State& state) {
    const int lesson = static_cast<int>(state.range(0));
    FullRow row(lesson);
    const int place = state.range(1) == 0 ? row.places : static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        const QPointF at = row.Erase(place);
        bench::RunPostedEvents();
        state.ResumeTiming();
        StaffLines_Click(row.w.frm, 1, at.x(), at.y());
        state.PauseTiming();
        if (RowOf(row.w.frm).size() != static_cast<size_t>(row.places)) {
            state.SkipWithError("the press added no note");
            break;
        }
        state.ResumeTiming();
    }
}
// Lesson, place erased (0: the last).
BENCHMARK(PressIntoPlace)
    ->ArgsProduct({{24, 29, 36}, {1, 5, 0}})
    ->Unit(benchmark::kMicrosecond);

void HoverOverAGap(benchmark::State& state) {
    const int lesson = static_cast<int>(state.range(0));
    FullRow row(lesson);
    const QPointF at = row.Erase(5);
    for (auto _ : state) StaffLines_MouseMove(row.w.frm, 1, at.x(), at.y());
}
BENCHMARK(HoverOverAGap)->Arg(24)->Arg(29)->Arg(36)->Unit(benchmark::kMicrosecond);

}  // namespace
