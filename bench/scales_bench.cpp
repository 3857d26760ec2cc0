// Lessons 11, 16, 23 and 35: laying out and grading one exercise with every
// line answered, and selecting lesson 11 from the lesson list.
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/lesson_dispatch.h"
#include "shell/selection.h"
#include "shell/startup.h"
#include "theory/keys.h"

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

// Puts on every answer line a key name with the key keyOf(line), where the
// letter palette would.
template <class KeyOf>
void AnswerEveryLine(tq::frmTonquill& frm, tq::ControlArray<tq::MusicKey>& answers, int mode, KeyOf keyOf) {
    for (int p = 1; p <= frm.LineBase.UBound(); ++p) {
        tq::MusicKey& k = answers.Load(p);
        tq::g.SymbolInUse(p, tq::kKeyNameColumn) = true;
        k.KeyScale = keyOf(p);
        k.ScaleMode = mode;
        k.Left = frm.LineBase(p).X1;
        k.Top = frm.LineBase(p).Y1 - answers(0).Height - 15;
        k.Visible = true;
    }
}

// Lays out an exercise of the lesson, answers every line right and grades
// it, over and over.
template <class KeyOf>
void LayOutAnswerAndGrade(benchmark::State& state, int lesson, tq::ControlArray<tq::MusicKey> tq::frmTonquill::*answers,
                          int mode, KeyOf keyOf) {
    Window w;
    tq::SelectFrame(w.frm, lesson);
    for (auto _ : state) {
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[lesson].generate(w.frm);
        AnswerEveryLine(w.frm, w.frm.*answers, mode, [&](int p) { return keyOf(w.frm, p); });
        tq::EvaluateExercise(w.frm);
        if (w.frm.lblScore->Caption.v() != "100%") state.SkipWithError("the exercise was not graded right");
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_Lesson11ExerciseLaidOutAndGraded(benchmark::State& state) {
    LayOutAnswerAndGrade(state, 11, &tq::frmTonquill::ChordSymbol, 0,
                         [](tq::frmTonquill& f, int p) { return f.KeySign(p).KeyNewMajor.v(); });
}
BENCHMARK(BM_Lesson11ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson23ExerciseLaidOutAndGraded(benchmark::State& state) {
    LayOutAnswerAndGrade(state, 23, &tq::frmTonquill::ChordRoman, 1,
                         [](tq::frmTonquill& f, int p) { return f.ChordSymbol(p).KeyScale.v(); });
}
BENCHMARK(BM_Lesson23ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

// Lesson 16: every item's major key and the technical name of its note,
// where the palettes put them.
void BM_Lesson16ExerciseLaidOutAndGraded(benchmark::State& state) {
    LayOutAnswerAndGrade(state, 16, &tq::frmTonquill::ChordSymbol, 0, [](tq::frmTonquill& f, int p) {
        const int key = f.KeySign(p).KeyNewMajor.v();
        const int letter = tq::LetterIndexAtStep(f, p, f.NoteSymbol, f.ClefSymbol(p), f.StaffLines(p));
        tq::MusicKey& degree = f.ChordRoman.Load(p);
        tq::g.SymbolInUse(p, tq::kDegreeNameColumn) = true;
        degree.RomanNumber = (letter - tq::TonicLetterOfMajor(key) + 7) % 7 + 1;
        degree.Left = f.lnLeger(p).X1;
        degree.Top = f.lnLeger(p).Y1 - f.ChordRoman(0).Height - 15;
        degree.Visible = true;
        return key;
    });
}
BENCHMARK(BM_Lesson16ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

// Lesson 35: the right relationship tile on every answer line.
void BM_Lesson35ExerciseLaidOutAndGraded(benchmark::State& state) {
    Window w;
    tq::SelectFrame(w.frm, 35);
    for (auto _ : state) {
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[35].generate(w.frm);
        for (int i = 1; i <= w.frm.LineBase.UBound(); ++i) {
            tq::Label& tile = w.frm.lblResult.Load(i);
            tq::g.SymbolInUse(i, tq::kResultColumn) = true;
            tile.Tag = w.frm.ChordRoman(i).Tag.v();
            tile.Left = w.frm.LineBase(i).X1;
            tile.Top = w.frm.LineBase(i).Y1 - w.frm.lblResult(0).Height - 15;
            tile.Visible = true;
        }
        tq::EvaluateExercise(w.frm);
        if (w.frm.lblScore->Caption.v() != "100%") state.SkipWithError("the exercise was not graded right");
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Lesson35ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_SelectLesson11(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        tq::SelectFrame(w.frm, 11);
        state.PauseTiming();
        if (w.frm.StaffLines.UBound() != 16) state.SkipWithError("lesson 11 laid out no exercise");
        tq::SelectFrame(w.frm, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectLesson11)->Unit(benchmark::kMillisecond);

}  // namespace
