// Lesson 72: laying out an exercise, grading a right cadence under a stored
// melody, and reading a stored melody not read before.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>

#include "canvas/exercise_clearing.h"
#include "lesson_bench.h"
#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/cadences/phrase_cadences.h"
#include "lessons/cadences/phrase_cadences_check.h"
#include "palettes/answer_tiles.h"
#include "shell/selection.h"
#include "theory/glossary.h"
#include "theory/rhythm.h"

namespace {

// A voice added as a press on the staff adds it, in the column of melody
// note `column` and ending with it.
void Voice(tq::frmTonquill& frm, int staff, int step, int code, int column) {
    frm.NoteSymbol(0).Note = code;
    const int k = tq::AddNoteSymbol(frm, staff, tq::StepTop(frm.NoteSymbol(0), step), frm.StaffLines, frm.NoteSymbol,
                                    10, 0, 0);
    frm.NoteSymbol(k).Left = frm.NoteSymbol(column).Left;
    tq::SnapPlacedNote(frm, k, frm.NoteSymbol, frm.StaffLines(staff));
    frm.NoteSymbol(k).RhythmicOffset = frm.NoteSymbol(column).RhythmicOffset;
}

// Melody 1 in C major with IV-I under its end (A over F-C-F after a rest,
// G over E-C-C)
// and the Plagal tile.
void LayOutAnswered(tq::frmTonquill& frm) {
    tq::ClearExercise({{tq::kKeySignColumn},
                       {tq::kNoteColumn, &frm.NoteSymbol},
                       {tq::kPhraseCadenceTileColumn, &frm.lblAs},
                       {tq::kRomanColumn},
                       {tq::kMetreColumn}});
    tq::LoadMelody(1);
    tq::LayOutPhraseMelody(frm, 1, 0, frm.ChordSymbol, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines, frm.Bar,
                           frm.KeySign, frm.tmMeter, frm.PhraseMark, frm.BeamFlag, frm.LineBase);
    const int n = tq::g.nMelodyNotes;
    // The quarter rest before the bass of bar 3.
    frm.NoteSymbol(0).Note = tq::Quarter;
    const int rest = tq::AddRestSymbol(frm, tq::PhraseLowerBar(3), frm.StaffLines, frm.NoteSymbol, 10, 0, 0);
    frm.NoteSymbol(rest).RhythmicOffset = 2048;
    Voice(frm, tq::PhraseUpperBar(3), -4, tq::Quarter, n - 1);
    Voice(frm, tq::PhraseUpperBar(3), -7, tq::Quarter, n - 1);
    Voice(frm, tq::PhraseLowerBar(3), 1, tq::Quarter, n - 1);
    Voice(frm, tq::PhraseUpperBar(4), -5, tq::Half, n);
    Voice(frm, tq::PhraseUpperBar(4), -7, tq::Half, n);
    Voice(frm, tq::PhraseLowerBar(4), -2, tq::Half, n);
    tq::AddCadenceLabel(frm.lblAs, frm.LineBase, 1, 3);
}

void BM_PhraseCadencesLayOut(benchmark::State& state) { tq::bench::TimeLayOut(state, 72, 2); }
BENCHMARK(BM_PhraseCadencesLayOut)->Unit(benchmark::kMillisecond);

void BM_PhraseCadencesGrade(benchmark::State& state) {
    tq::bench::Window w;
    tq::SelectFrame(w.frm, 72);
    tq::g.nLesson = 72;
    for (auto _ : state) {
        state.PauseTiming();
        LayOutAnswered(w.frm);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        tq::CalculateWritePhraseCadences(w.frm, w.frm.NoteSymbol, w.frm.ChordSymbol, w.frm.StaffLines,
                                         w.frm.ClefSymbol, w.frm.lblAs, w.frm.tmMeter);
        if (w.frm.ExerciseScore != 100) {
            state.SkipWithError("the cadence was not graded right");
            break;
        }
    }
}
BENCHMARK(BM_PhraseCadencesGrade)->Unit(benchmark::kMillisecond);

void BM_LoadNewMelody(benchmark::State& state) {
    for (auto _ : state) {
        tq::g.Melodies[24] = tq::Melody{};
        if (!tq::LoadMelody(24)) {
            state.SkipWithError("melody 24 was not read");
            break;
        }
    }
}
BENCHMARK(BM_LoadNewMelody)->Unit(benchmark::kMillisecond);

}  // namespace
