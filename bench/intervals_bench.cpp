// Lessons 43 and 48: laying out one exercise and grading it with every line
// answered right, and selecting lesson 43 from the lesson list.
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include "canvas/note_pitch.h"
#include "common/state.h"
#include "lessons/intervals/interval_on_staff.h"
#include "palettes/answer_tiles.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/lesson_dispatch.h"
#include "shell/selection.h"
#include "shell/startup.h"

namespace {

struct Window {
    tq::frmTonquill frm;
    Window() {
        tq::InitializeMainWindow(frm);
        tq::LoadMainWindow(frm);
        tq::g.sPlayerName = "Bench";
        frm.mnuPracticeMode->setChecked(true);
    }
};

// The name of item i as the lesson asks it.
QString NameOf(tq::frmTonquill& f, int lesson, int i) {
    if (lesson == 48) {
        const tq::Note& a = f.NoteSymbol(i);
        const tq::Note& b = f.NoteSymbol(i + 1);
        return tq::IntervalNameOnStaff(f, tq::ValueOfLowerNote(a, b, i, i + 1), f.NoteSymbol,
                                       tq::ValueOfUpperNote(a, b, i, i + 1), f.NoteSymbol, f.ClefSymbol(1),
                                       f.StaffLines(1), f.KeySign(1).KeyNewMajor.v());
    }
    return tq::IntervalNameOnStaff(f, i, f.NoteSymbol, i, f.NoteSymbol2, f.ClefSymbol(1), f.StaffLines(1));
}

// Lays out an exercise, puts the right name on every line where the
// palette puts its tiles (not timed) and grades it, over and over.
void LayOutAnswerAndGrade(benchmark::State& state, int lesson) {
    Window w;
    tq::SelectFrame(w.frm, lesson);
    for (auto _ : state) {
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[lesson].generate(w.frm);
        state.PauseTiming();
        for (int i = 1; i <= w.frm.LineBase.UBound(); ++i) {
            const QString name = NameOf(w.frm, lesson, i);
            tq::AddIntervalNumber(w.frm.lblLetter, w.frm.LineBase, 1);
            w.frm.lblLetter(i).Caption = name;
        }
        state.ResumeTiming();
        tq::EvaluateExercise(w.frm);
        if (w.frm.lblScore->Caption.v() != "100%") state.SkipWithError("the exercise was not graded right");
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_Lesson43ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 43); }
BENCHMARK(BM_Lesson43ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson48ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 48); }
BENCHMARK(BM_Lesson48ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_SelectLesson43(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        tq::SelectFrame(w.frm, 43);
        state.PauseTiming();
        if (w.frm.NoteSymbol.UBound() != 13) state.SkipWithError("lesson 43 laid out no exercise");
        tq::SelectFrame(w.frm, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectLesson43)->Unit(benchmark::kMillisecond);

}  // namespace
