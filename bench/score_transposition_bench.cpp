// Lesson 95: an exercise generated and then graded with the given notes
// copied onto the answer rows below, and lesson 95 selected from the list.
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <vector>

#include "lesson_bench.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/selection.h"

namespace {

using tq::bench::Window;

constexpr double kRowDistance = 1360;

// Every given note again as many rows lower as there are given staves, so
// the checker has a full answer to read.
void CopyBelow(tq::frmTonquill& frm) {
    const int rows = frm.nGivenStaves;
    for (int gi : tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn)) {
        const int i = tq::FreeSymbolIndex(frm.NoteSymbol, tq::kNoteColumn);
        tq::g.SymbolInUse(i, tq::kNoteColumn) = true;
        tq::Note& n = frm.NoteSymbol.Load(i);
        n.CopyFrom(frm.NoteSymbol(gi));
        n.Tag = QString::number(frm.NoteSymbol(gi).Tag.v().toInt() + 5 * rows);
        n.Top = frm.NoteSymbol(gi).Top + kRowDistance * rows;
    }
}

void BM_Lesson95ExerciseGeneratedAndGraded(benchmark::State& state) {
    Window w;
    tq::SelectFrame(w.frm, 95);
    for (auto _ : state) {
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[95].generate(w.frm);
        CopyBelow(w.frm);
        tq::EvaluateExercise(w.frm, tq::GradingReason::Stop);
        state.PauseTiming();
        if (w.frm.fExerciseOpen || w.frm.NoteSymbol.UBound() < 2) {
            state.SkipWithError("the exercise was not laid out and graded");
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Lesson95ExerciseGeneratedAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson95Selected(benchmark::State& state) {
    tq::bench::TimeSelectLesson(state, 95, [](const tq::frmTonquill& frm) {
        return frm.fExerciseOpen && frm.StaffLines.IsLoaded(20) && frm.ClefSymbol.IsLoaded(2);
    });
}
BENCHMARK(BM_Lesson95Selected)->Unit(benchmark::kMillisecond);

}  // namespace
