// Lessons 11, 16, 23 and 35: laying out and grading one exercise with every
// line answered, and selecting lesson 11 from the lesson list.
#include <benchmark/benchmark.h>

#include "lesson_bench.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"

namespace {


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

// Lays out an exercise of the lesson, answers every line right as the
// palettes do (timed) and grades it, over and over.
template <class KeyOf>
void LayOutAnswerAndGrade(benchmark::State& state, int lesson, tq::ControlArray<tq::MusicKey> tq::frmTonquill::*answers,
                          int mode, KeyOf keyOf) {
    tq::bench::TimeExercise(
        state, lesson, 2,
        [&](tq::frmTonquill& f) { AnswerEveryLine(f, f.*answers, mode, [&](int p) { return keyOf(f, p); }); },
        tq::bench::AnswerTime::Timed);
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
    tq::bench::TimeExercise(
        state, 35, 2,
        [](tq::frmTonquill& f) {
            for (int i = 1; i <= f.LineBase.UBound(); ++i) {
                tq::Label& tile = f.lblResult.Load(i);
                tq::g.SymbolInUse(i, tq::kResultColumn) = true;
                tile.Tag = f.ChordRoman(i).Tag.v();
                tile.Left = f.LineBase(i).X1;
                tile.Top = f.LineBase(i).Y1 - f.lblResult(0).Height - 15;
                tile.Visible = true;
            }
        },
        tq::bench::AnswerTime::Timed);
}
BENCHMARK(BM_Lesson35ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_SelectLesson11(benchmark::State& state) {
    tq::bench::TimeSelectLesson(state, 11, [](const tq::frmTonquill& f) { return f.StaffLines.UBound() == 16; });
}
BENCHMARK(BM_SelectLesson11)->Unit(benchmark::kMillisecond);

}  // namespace
