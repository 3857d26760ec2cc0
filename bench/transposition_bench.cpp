// Lessons 90-94: an exercise of 92 and of 94 generated and then graded with
// every given note copied one row down, and lesson 90 selected from the list.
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

void CopyOneRowDown(tq::frmTonquill& frm) {
    // The indexes are taken before any note is added, so the copies are not copied in turn.
    std::vector<int> given = tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn);
    for (int gi : given) {
        const int i = tq::FreeSymbolIndex(frm.NoteSymbol, tq::kNoteColumn);
        // Marked before the next search for a free index, which must not hand out this one again.
        tq::g.SymbolInUse(i, tq::kNoteColumn) = true;
        tq::Note& n = frm.NoteSymbol.Load(i);
        n.CopyFrom(frm.NoteSymbol(gi));
        // Tag and Top are set after CopyFrom so that the new values stand: a given note tagged 2
        // yields a copy tagged 7, 1360 twips lower.
        n.Tag = QString::number(frm.NoteSymbol(gi).Tag.v().toInt() + 5);
        n.Top = frm.NoteSymbol(gi).Top + kRowDistance;
    }
}

void TimeGeneratedAndGraded(benchmark::State& state, int lesson) {
    Window w;
    tq::SelectFrame(w.frm, lesson);
    for (auto _ : state) {
        // Set again on each pass, so every exercise is generated from the same counter value.
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[lesson].generate(w.frm);
        CopyOneRowDown(w.frm);
        tq::EvaluateExercise(w.frm, tq::GradingReason::Stop);
        // The check and the clean-up below are kept off the clock. Grading must have closed the
        // exercise, and the note array must reach at least index 2.
        state.PauseTiming();
        if (w.frm.fExerciseOpen || w.frm.NoteSymbol.UBound() < 2) {
            state.SkipWithError("the exercise was not laid out and graded");
            break;
        }
        // Objects released with deleteLater wait for an event loop, and none runs here, so their
        // deletion is delivered by hand to keep them from piling up between passes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_Lesson92ExerciseGeneratedAndGraded(benchmark::State& state) { TimeGeneratedAndGraded(state, 92); }
BENCHMARK(BM_Lesson92ExerciseGeneratedAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson94ExerciseGeneratedAndGraded(benchmark::State& state) { TimeGeneratedAndGraded(state, 94); }
BENCHMARK(BM_Lesson94ExerciseGeneratedAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson90Selected(benchmark::State& state) {
    tq::bench::TimeSelectLesson(state, 90, [](const tq::frmTonquill& frm) {
        return frm.fExerciseOpen && frm.StaffLines.IsLoaded(10) && frm.ClefSymbol.IsLoaded(1);
    });
}
BENCHMARK(BM_Lesson90Selected)->Unit(benchmark::kMillisecond);

}  // namespace
