// Lessons 53 and 62: laying out and grading an exercise with every triad
// written, and selecting lesson 62.
#include <benchmark/benchmark.h>

#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/selection.h"
#include "shell/startup.h"
#include "triad_bench.h"

namespace {

struct Window {
    tq::frmTonquill frm;
    explicit Window(int lesson) {
        tq::InitializeMainWindow(frm);
        tq::LoadMainWindow(frm);
        tq::g.sPlayerName = "Bench";
        frm.mnuPracticeMode->setChecked(true);
        tq::SelectFrame(frm, lesson);
    }
};

// The expected triad of every bar with its written accidentals (the treble
// clef).
void WriteTriads(tq::frmTonquill& frm) {
    for (int b = 2; b <= 8; ++b) tq::bench::WriteTriad(frm, b, frm.ChordSymbol(b), false);
}

// Exercise 7 of each lesson (accidentals, treble clef).
void BM_WriteTriadsExercise(benchmark::State& state) {
    const int lesson = static_cast<int>(state.range(0));
    Window w(lesson);
    tq::frmTonquill& frm = w.frm;
    for (auto _ : state) {
        frm.nExerciseCounter = 8;
        tq::Lessons()[lesson].generate(frm);
        WriteTriads(frm);
        tq::EvaluateExercise(frm, tq::GradingReason::Stop);
        if (frm.ExerciseScore < 99) state.SkipWithError("the written triads did not pass");
    }
}
BENCHMARK(BM_WriteTriadsExercise)->Arg(53)->Arg(62)->Unit(benchmark::kMillisecond);

void BM_SelectLesson62(benchmark::State& state) {
    Window w(62);
    for (auto _ : state) tq::SelectFrame(w.frm, 62);
}
BENCHMARK(BM_SelectLesson62)->Unit(benchmark::kMillisecond);

}  // namespace
