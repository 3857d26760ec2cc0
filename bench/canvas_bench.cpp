// The staff canvas under the student's hand: a press that adds a note, the
// re-spacing of a full scale after a drop, the pointer moving over a staff
// with its leger-line previews; a press that applies an accidental, the
// layout of a four-note chord column, and the gap an erased note leaves on a
// staff of 50 beamed eighths closed with their beams and tuplet numbers.
#include <benchmark/benchmark.h>

#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/note_handlers.h"
#include "canvas/note_tools.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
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

// A note in use on staff 1 at a step, value code `code`.
int PutNote(frmTonquill& frm, double left, int step, int code, int end) {
    const int i = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
    g.SymbolInUse(i, kNoteColumn) = true;
    Note& n = frm.NoteSymbol.Load(i);
    n.Tag = "1";
    n.Left = left;
    n.Top = 1255 - 75.0 * step;
    n.Note = code;
    n.RhythmicOffset = end;
    return i;
}

void Clear(frmTonquill& frm) {
    for (ControlArrayBase* a : std::initializer_list<ControlArrayBase*>{&frm.NoteSymbol, &frm.BeamFlag, &frm.lblAs})
        for (int i = a->UBound(); i >= 1; --i) a->Unload(i);
    g.SymbolInUse.Clear();
}

// Lesson 13: a press on a note with the Sharp pressed.
void BM_PressAppliesATool(benchmark::State& state) {
    g = Shared{};
    frmTonquill frm;
    LoadStaff(frm);
    g.nLesson = 13;
    ShowPalette(frm, Palette(frm, PaletteId::Accidentals));
    ClickButton(frm, PaletteId::Accidentals, "Sharp");
    const int i = PutNote(frm, 2000, 4, 2, 2048);
    for (auto _ : state) NoteSymbol_MouseDown(frm, i, 350, 720);
}
BENCHMARK(BM_PressAppliesATool)->Unit(benchmark::kMicrosecond);

// A generator's layout of a four-note column with a second and accidentals.
void BM_FourNoteColumnLayout(benchmark::State& state) {
    g = Shared{};
    frmTonquill frm;
    LoadStaff(frm);
    int first = 0;
    for (int s : {0, 2, 3, 5}) {
        const int i = PutNote(frm, 3000, s, 2, 2048);
        frm.NoteSymbol(i).AccidentalName = 1;
        if (!first) first = i;
    }
    for (auto _ : state)
        PlaceChordNote(frm, first, frm.NoteSymbol, 0, 0, frm.StaffLines, 4, {.nStaffIndex = 1, .fApplyTool = false});
}
BENCHMARK(BM_FourNoteColumnLayout)->Unit(benchmark::kMicrosecond);

// 50 eighths, beamed in pairs under tuplet numbers; the first is erased and
// the 49 others close up.
void BM_CloseTheGapOf50BeamedNotes(benchmark::State& state) {
    g = Shared{};
    frmTonquill frm;
    LoadStaff(frm);
    ShowPalette(frm, Palette(frm, PaletteId::Notes));
    const NoteToolOptions options{.fCloseGap = true, .objBeam = &frm.BeamFlag, .objLabel = &frm.lblAs};
    for (auto _ : state) {
        state.PauseTiming();
        Clear(frm);
        std::vector<int> notes;
        for (int k = 0; k < 50; ++k) notes.push_back(PutNote(frm, 2000 + 450.0 * k, 4, 3, 1024 * (k + 1)));
        for (int k = 0; k + 1 < 50; k += 2) {
            const int b = FreeSymbolIndex(frm.BeamFlag, kBeamColumn);
            g.SymbolInUse(b, kBeamColumn) = true;
            BeamMusic& beam = frm.BeamFlag.Load(b);
            beam.Tag = "1";
            for (int i : {notes[k], notes[k + 1]}) {
                frm.NoteSymbol(i).HideFlags = true;
                beam.Add({1, 1, true, frm.NoteSymbol(i).StemPosition()});
            }
            beam.Left = beam.Item(1).StemX;
            const int t = FreeSymbolIndex(frm.lblAs, kTupletColumn);
            g.SymbolInUse(t, kTupletColumn) = true;
            frm.lblAs.Load(t).Left =
                15 * Int(((beam.Item(2).StemX - beam.Item(1).StemX) / 2.0 + beam.Item(1).StemX + 14) / 15);
        }
        frm.NoteSymbol(notes[0]).HideFlags = false;
        frm.SetMousePointer(frmTonquill::kPointerEraser);
        state.ResumeTiming();
        ApplyPaletteToNote(frm, notes[0], 0, 0, frm.StaffLines, frm.NoteSymbol, options);
    }
}
BENCHMARK(BM_CloseTheGapOf50BeamedNotes)->Unit(benchmark::kMicrosecond);

}  // namespace
