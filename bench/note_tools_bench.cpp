// The tools on a pressed note: a press that applies an accidental, the
// layout of a four-note chord column, and the gap an erased note leaves on a
// staff of 50 beamed eighths closed with their beams and tuplet numbers.
#include <benchmark/benchmark.h>

#include "canvas/chord_placement.h"
#include "canvas/note_handlers.h"
#include "canvas/note_tools.h"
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
    s.Width = 30000;
    s.Height = 1860;
    return s;
}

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
