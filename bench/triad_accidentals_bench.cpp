// Lesson 58: laying out an exercise, putting the accidentals of every
// triad's recorded key on its notes, and grading it.
#include <benchmark/benchmark.h>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "lesson_bench.h"
#include "shell/frm_tonquill.h"

namespace {

void AddAccidentals(tq::frmTonquill& frm) {
    for (int b = 2; b <= 8; ++b) {
        const tq::MusicKey& chord = frm.ChordSymbol(b);
        for (int i = 3 * b - 5; i <= 3 * b - 3; ++i) {
            const int letter = tq::LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(b));
            frm.NoteSymbol(i).AccidentalName = chord.GetNoteAccidental(letter);
        }
    }
}

// Exercises 1 (major, treble clef) and 4 (minor, bass clef).
void BM_Lesson58Exercise(benchmark::State& state) {
    tq::bench::TimeExercise(state, 58, static_cast<int>(state.range(0)), AddAccidentals);
}
BENCHMARK(BM_Lesson58Exercise)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
