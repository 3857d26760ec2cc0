// Lessons 80, 81 and 85: generating an exercise of 85, grading an exercise
// of 80 with every bar line right and of 81 with its time signature placed
// (the answers are placed untimed), and selecting lesson 80.
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include "lesson_bench.h"
#include "canvas/adding_symbols.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/lesson_dispatch.h"
#include "shell/selection.h"
#include "theory/rhythm.h"

namespace {

using tq::bench::Window;

void DeleteUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void BM_Lesson85ExerciseGenerated(benchmark::State& state) {
    Window w;
    tq::SelectFrame(w.frm, 85);
    for (auto _ : state) {
        w.frm.nExerciseCounter = 6;
        tq::Lessons()[85].generate(w.frm);
        state.PauseTiming();
        if (w.frm.NoteSymbol.UBound() < 4) {
            state.SkipWithError("lesson 85 wrote no rhythm");
            break;
        }
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Lesson85ExerciseGenerated)->Unit(benchmark::kMillisecond);

// A bar line after every note that ends a bar, where the bar-line tool puts
// it; triplets do not occur in the exercise measured unless drawn.
void PlaceEveryBarLine(tq::frmTonquill& frm) {
    const tq::Metre& m = frm.tmMeter(1);
    const int bar = static_cast<int>(tq::BarLengthInQuarters(m.Pulses, m.noteValue) * 2048);
    int sum = 0;
    const int last = frm.NoteSymbol.UBound();
    for (int i = 1; i <= last; ++i) {
        sum += frm.NoteSymbol(i).noteValue();
        if (sum % bar != 0) continue;
        const double left = i < last ? frm.NoteSymbol(i + 1).Left - 1 : frm.StaffLines(1).Left + frm.StaffLines(1).Width;
        tq::AddBarLine(frm, frm.Bar, frm.StaffLines, left);
    }
}

void BM_Lesson80ExerciseGraded(benchmark::State& state) {
    Window w;
    tq::SelectFrame(w.frm, 80);
    for (auto _ : state) {
        state.PauseTiming();
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[80].generate(w.frm);
        PlaceEveryBarLine(w.frm);
        state.ResumeTiming();
        tq::EvaluateExercise(w.frm);
        state.PauseTiming();
        if (w.frm.Bar.UBound() == 0) {
            state.SkipWithError("no bar line was graded");
            break;
        }
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Lesson80ExerciseGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson81ExerciseGraded(benchmark::State& state) {
    Window w;
    tq::SelectFrame(w.frm, 81);
    for (auto _ : state) {
        state.PauseTiming();
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[81].generate(w.frm);
        tq::Metre& answer = w.frm.tmMeter.Load(2);
        tq::g.SymbolInUse(2, tq::kMetreColumn) = true;
        answer.Pulses = w.frm.tmMeter(1).Pulses.v();
        answer.noteValue = w.frm.tmMeter(1).noteValue.v();
        answer.Visible = true;
        state.ResumeTiming();
        tq::EvaluateExercise(w.frm);
        state.PauseTiming();
        if (w.frm.lblScore->Caption.v() != "100%") {
            state.SkipWithError("the exercise was not graded right");
            break;
        }
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Lesson81ExerciseGraded)->Unit(benchmark::kMillisecond);

void BM_SelectLesson80(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        tq::SelectFrame(w.frm, 80);
        state.PauseTiming();
        if (w.frm.NoteSymbol.UBound() < 4) {
            state.SkipWithError("lesson 80 laid out no exercise");
            break;
        }
        tq::SelectFrame(w.frm, 0);
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectLesson80)->Unit(benchmark::kMillisecond);

}  // namespace
