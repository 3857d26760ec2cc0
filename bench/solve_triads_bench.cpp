// Lessons 57 and 59: laying out and grading an exercise of solved triads
// (no answers given, so every triad is looked at and marked).
#include <benchmark/benchmark.h>

#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/selection.h"
#include "shell/startup.h"

namespace {

void BM_SolveTriadsExercise(benchmark::State& state) {
    const int lesson = static_cast<int>(state.range(0));
    tq::frmTonquill frm;
    tq::InitializeMainWindow(frm);
    tq::LoadMainWindow(frm);
    tq::g.sPlayerName = "Bench";
    frm.mnuPracticeMode->setChecked(true);
    tq::SelectFrame(frm, lesson);
    for (auto _ : state) {
        frm.nExerciseCounter = 2;
        tq::Lessons()[lesson].generate(frm);
        tq::EvaluateExercise(frm, tq::GradingReason::Stop);
        if (frm.ExerciseScore != 0) state.SkipWithError("an unanswered exercise scored");
    }
}
BENCHMARK(BM_SolveTriadsExercise)->Arg(57)->Arg(59)->Unit(benchmark::kMillisecond);

}  // namespace
