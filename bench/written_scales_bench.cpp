// The written-scale lessons: laying out exercises, grading lesson 17 with
// every scale written right, with its clef, signature, notes, Tonic and
// Dominant labels and semitone slurs, and grading lesson 31 with three
// harmonic minor scales written up and down in the alto clef (the answers,
// written where the canvas puts them, are not timed).
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "lesson_bench.h"
#include "canvas/adding_symbols.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/key_signature.h"
#include "theory/keys.h"

namespace {


template <class T>
T& Add(tq::ControlArray<T>& arr, int column, int staff) {
    const int i = tq::FreeSymbolIndex(arr, column);
    T& c = arr.Load(i);
    c.Tag = QString::number(staff);
    tq::g.SymbolInUse(i, column) = true;
    return c;
}

// Staff `staff` of a treble-clef exercise written up with its signature,
// whole notes, I, V, I and slurs from degrees 3 and 7.
void WriteScale(tq::frmTonquill& frm, int staff) {
    tq::Clef& clef = Add(frm.ClefSymbol, tq::kClefColumn, staff);
    clef.Clef = tq::clefTreble;
    clef.Top = frm.StaffLines(staff).Top + 105;
    const int key = frm.ChordSymbol(staff).KeyScale;
    frm.KeySign(0).AccidentalSign = key > 0 ? 1 : 2;
    for (int n = 0; n < std::abs(key); ++n) {
        const auto r = static_cast<size_t>(n);
        tq::AddKeySignatureAccidental(frm, staff, tq::bench::SignPress(key > 0 ? tq::kTrebleSharpSteps[r] : tq::kTrebleFlatSteps[r]),
                                      frm.StaffLines, frm.KeySign, 0);
    }
    frm.lblMusic(staff).Caption = "in whole notes.";
    const int first = tq::Mod(tq::Mod(4 * key + 28, 7) + 1 - 3 + 7, 7);  // the tonic from E on the bottom line
    for (int k = 1; k <= 8; ++k) {
        const int i = tq::AddNoteSymbol(frm, staff, tq::bench::NotePress(first + k - 1), frm.StaffLines, frm.NoteSymbol, 18, 1100,
                                        450, {.nSpacing = 0});
        if (i == 0) return;
        tq::Note& note = frm.NoteSymbol(i);
        note.Note = 0;
        note.RhythmicOffset = k * note.noteValue();
        note.Left = frm.StaffLines(staff).Left + 1100 + 450 * (k - 1);
        tq::g.fMouseIsDown = true;
        tq::NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(staff));
        tq::g.fMouseIsDown = false;
        if (k == 1 || k == 5 || k == 8) {
            tq::MusicKey& label = Add(frm.ChordRoman, tq::kRomanColumn, staff);
            label.Left = note.Left + 140;
            label.RomanNumber = k == 5 ? 5 : 1;
        }
        if (k == 3 || k == 7) {
            tq::Phrase& slur = Add(frm.PhraseMark, tq::kPhraseColumn, staff);
            slur.Left = note.Left + 15.0 * note.NoteLeft + 55;
            slur.CurveDirection = 0;
        }
    }
}

void BM_Lesson17ExerciseLaidOutAndGraded(benchmark::State& state) {
    tq::bench::TimeExercise(state, 17, 2, [](tq::frmTonquill& f) {
        for (int i = 1; i <= 6; ++i) WriteScale(f, i);
    });
}
BENCHMARK(BM_Lesson17ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Lessons 34 and 36: laying out one exercise.
void LayOut(benchmark::State& state, int lesson) { tq::bench::TimeLayOut(state, lesson, 2); }
void BM_Lesson34ExerciseLaidOut(benchmark::State& state) { LayOut(state, 34); }
BENCHMARK(BM_Lesson34ExerciseLaidOut)->Unit(benchmark::kMillisecond);
void BM_Lesson36ExerciseLaidOut(benchmark::State& state) { LayOut(state, 36); }
BENCHMARK(BM_Lesson36ExerciseLaidOut)->Unit(benchmark::kMillisecond);

// Every lesson of three scales up and down.
BENCHMARK_CAPTURE(LayOut, Lesson18, 18)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson19, 19)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson21, 21)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson22, 22)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson24, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson25, 25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson26, 26)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson27, 27)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson28, 28)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson29, 29)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson31, 31)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson32, 32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Lesson33, 33)->Unit(benchmark::kMillisecond);

// Staff `staff` of lesson 31's first exercise (alto clef, signature,
// harmonic): the clef, the signature, and fifteen whole notes from the tonic
// up and down, the seventh raised both ways.
void WriteHarmonicAlto(tq::frmTonquill& frm, int staff) {
    tq::Clef& clef = Add(frm.ClefSymbol, tq::kClefColumn, staff);
    clef.Clef = tq::clefC;
    clef.Top = frm.StaffLines(staff).Top - 45;
    const int key = frm.ChordSymbol(staff).KeyScale;
    frm.KeySign(0).AccidentalSign = key > 0 ? 1 : 2;
    for (int n = 0; n < std::abs(key); ++n) {
        const auto r = static_cast<size_t>(n);
        const int step = (key > 0 ? tq::kTrebleSharpSteps[r] : tq::kTrebleFlatSteps[r]) + tq::kAltoStepsBelowTreble;
        tq::AddKeySignatureAccidental(frm, staff, tq::bench::SignPress(step), frm.StaffLines, frm.KeySign, 0);
    }
    const int tonic = tq::TonicLetterOfKey(key, 1);
    const int first = tq::Mod(tonic - 4, 7);  // above the alto staff's bottom F
    for (int k = 1; k <= 15; ++k) {
        const int j = k <= 8 ? k - 1 : 15 - k;
        const int i = tq::AddNoteSymbol(frm, staff, tq::bench::NotePress(first + j), frm.StaffLines, frm.NoteSymbol, 18, 1100,
                                        450, {.nSpacing = 0});
        if (i == 0) return;
        tq::Note& note = frm.NoteSymbol(i);
        note.Note = 0;
        note.RhythmicOffset = k * note.noteValue();
        note.Left = frm.StaffLines(staff).Left + 1100 + 450 * (k - 1);
        if (j == 6) {
            const int sign = tq::KeySignatureAccidental(tq::Mod(tonic + 5, 7) + 1, key);
            note.AccidentalName = sign == tq::accFlat ? tq::accNatural : sign == tq::accNone ? tq::accSharp
                                                                                           : tq::accDoubleSharp;
        }
        tq::g.fMouseIsDown = true;
        tq::NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(staff));
        tq::g.fMouseIsDown = false;
    }
}

void BM_Lesson31ExerciseGraded(benchmark::State& state) {
    tq::bench::TimeExercise(state, 31, 2, [](tq::frmTonquill& f) {
        for (int i = 1; i <= 3; ++i) WriteHarmonicAlto(f, i);
    });
}
BENCHMARK(BM_Lesson31ExerciseGraded)->Unit(benchmark::kMillisecond);

}  // namespace
