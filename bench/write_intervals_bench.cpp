// Lessons 45 and 52: laying out one exercise and grading it with every item
// answered right, and selecting lesson 45 from the lesson list.
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include "canvas/symbols_in_use.h"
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

// On every given note the note its column asks for, with the accidental
// that makes it right, as the student would write it.
void WriteEveryInterval(tq::frmTonquill& f) {
    const bool below = (*f.lblLessonName)->toPlainText().contains("BELOW");
    for (int j = 1; j <= f.NoteSymbol2.UBound(); ++j) {
        const int row = (j - 1) / 13 + 1;
        const int column = j - 13 * (row - 1);
        const QString name = f.lblLetter(column).Caption.v();
        const int number = name.endsWith('U') ? 1 : name.right(1).toInt();
        tq::Note& given = f.NoteSymbol2(j);
        tq::Note& note = f.NoteSymbol.Load(j);
        tq::g.SymbolInUse(j, tq::kNoteColumn) = true;
        note.Tag = given.Tag.v();
        note.Left = given.Left.v();
        note.Top = given.Top + (below ? 75.0 : -75.0) * (number - 1);
        // The checker reads the given note as the lower one unless the
        // student's stands lower.
        tq::ControlArray<tq::Note>& lower = note.Top <= given.Top ? f.NoteSymbol2 : f.NoteSymbol;
        tq::ControlArray<tq::Note>& upper = note.Top <= given.Top ? f.NoteSymbol : f.NoteSymbol2;
        for (int code : {0, 1, 2, 3, 4}) {
            note.AccidentalName = code;
            if (tq::CheckIntervalName(f, j, lower, j, upper, f.ClefSymbol(row), f.StaffLines(row), name)) break;
        }
    }
}

// The five names and the key of lesson 52, where the palettes put them.
void NameEveryIntervalAndTheKey(tq::frmTonquill& f) {
    for (int w = 1; w <= 5; ++w) {
        const QString name = tq::IntervalNameOnStaff(f, w, f.NoteSymbol, w, f.NoteSymbol2, f.ClefSymbol(1),
                                                     f.StaffLines(1));
        tq::AddIntervalNumber(f.lblLetter, f.LineBase, 1);
        f.lblLetter(w).Caption = name;
    }
    tq::MusicKey& key = f.ChordSymbol.Load(1);
    tq::g.SymbolInUse(1, 3) = true;
    key.KeyScale = f.ChordSymbol(0).KeyScale.v();
    key.ScaleMode = f.ChordRoman(0).ScaleMode.v();
}

// Lays out an exercise, answers it right (not timed) and grades it, over and
// over.
void LayOutAnswerAndGrade(benchmark::State& state, int lesson, int counter, void (*answer)(tq::frmTonquill&)) {
    Window w;
    tq::SelectFrame(w.frm, lesson);
    for (auto _ : state) {
        w.frm.nExerciseCounter = counter;
        tq::Lessons()[lesson].generate(w.frm);
        state.PauseTiming();
        answer(w.frm);
        state.ResumeTiming();
        tq::EvaluateExercise(w.frm);
        state.PauseTiming();
        if (w.frm.lblScore->Caption.v() != "100%") state.SkipWithError("the exercise was not graded right");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_Lesson45ExerciseLaidOutAndGraded(benchmark::State& state) {
    LayOutAnswerAndGrade(state, 45, 3, WriteEveryInterval);
}
BENCHMARK(BM_Lesson45ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson52ExerciseLaidOutAndGraded(benchmark::State& state) {
    LayOutAnswerAndGrade(state, 52, 2, NameEveryIntervalAndTheKey);
}
BENCHMARK(BM_Lesson52ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_SelectLesson45(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        tq::SelectFrame(w.frm, 45);
        state.PauseTiming();
        if (w.frm.NoteSymbol2.UBound() != 52) state.SkipWithError("lesson 45 laid out no exercise");
        tq::SelectFrame(w.frm, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectLesson45)->Unit(benchmark::kMillisecond);

}  // namespace
