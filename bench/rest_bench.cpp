// Lessons 84 and 89: an exercise generated and then graded, answered with a
// rest in place of every hidden note (84) or one eighth rest a bar (89).
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include "lesson_bench.h"
#include "canvas/adding_symbols.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/selection.h"

namespace {

using tq::bench::Window;

// A null receiver means the pending deletions of all objects are carried out, which would
// otherwise wait for an event loop that does not run here.
void DeleteUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A rest of value `code` on `staff` at `left`, as the rest tool adds it.
void AddRest(tq::frmTonquill& frm, int staff, int code, double left) {
    // Element 0 of the array serves as the pattern: its value and left edge are overwritten on
    // each call and handed over through objAlign, so nothing may rely on what it held before.
    tq::Note& model = frm.NoteSymbol(0);
    model.Note = code;
    model.Left = left;
    tq::AddRestSymbol(frm, staff, frm.StaffLines, frm.NoteSymbol, 60, 150, 150, {.objAlign = &model});
}

void BM_Lesson84ExerciseGeneratedAndGraded(benchmark::State& state) {
    Window w;
    tq::SelectFrame(w.frm, 84);
    for (auto _ : state) {
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[84].generate(w.frm);
        // Taken before any rest is added. The loop then visits just the generated notes and not
        // the rests it appends, and the check after grading can compare against it.
        const int notes = w.frm.NoteSymbol.UBound();
        for (int i = 1; i <= notes; ++i)
            if (!w.frm.NoteSymbol(i).Visible)
                AddRest(w.frm, 1, w.frm.NoteSymbol(i).Note, w.frm.NoteSymbol(i).Left + 1);
        tq::EvaluateExercise(w.frm, tq::GradingReason::Stop);
        // The check and the clean-up of unloaded symbols stay out of the measured time;
        // generating, answering and grading are inside it.
        state.PauseTiming();
        if (w.frm.NoteSymbol.UBound() <= notes) {
            state.SkipWithError("lesson 84 took no rest");
            break;
        }
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Lesson84ExerciseGeneratedAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson89ExerciseGeneratedAndGraded(benchmark::State& state) {
    Window w;
    tq::SelectFrame(w.frm, 89);
    for (auto _ : state) {
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[89].generate(w.frm);
        // k from 1 to 4 gives staves 2, 4, 6 and 8, one for each bar. Value 3 is the eighth,
        // counting halvings from the whole note at 0, and the rest stands 1000 units in from the
        // staff's left edge.
        for (int k = 1; k <= 4; ++k) AddRest(w.frm, 2 * k, 3, w.frm.StaffLines(2 * k).Left + 1000);
        tq::EvaluateExercise(w.frm, tq::GradingReason::Stop);
        state.PauseTiming();
        if (w.frm.NoteSymbol.UBound() != 8) {
            state.SkipWithError("lesson 89 took no rests");
            break;
        }
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Lesson89ExerciseGeneratedAndGraded)->Unit(benchmark::kMillisecond);

}  // namespace
