// Lessons 43 and 48: laying out one exercise and grading it with every line
// answered right, and selecting lesson 43 from the lesson list.
#include <benchmark/benchmark.h>

#include "lesson_bench.h"
#include "canvas/note_pitch.h"
#include "common/state.h"
#include "lessons/intervals/interval_on_staff.h"
#include "palettes/answer_tiles.h"
#include "shell/frm_tonquill.h"

namespace {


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

// Puts the right name on every line where the palette puts its tiles.
void NameEveryLine(tq::frmTonquill& f, int lesson) {
    for (int i = 1; i <= f.LineBase.UBound(); ++i) {
        const QString name = NameOf(f, lesson, i);
        tq::AddIntervalNumber(f.lblLetter, f.LineBase, 1);
        f.lblLetter(i).Caption = name;
    }
}

void LayOutAnswerAndGrade(benchmark::State& state, int lesson) {
    tq::bench::TimeExercise(state, lesson, 2, [lesson](tq::frmTonquill& f) { NameEveryLine(f, lesson); });
}

void BM_Lesson43ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 43); }
BENCHMARK(BM_Lesson43ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson48ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 48); }
BENCHMARK(BM_Lesson48ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_SelectLesson43(benchmark::State& state) {
    tq::bench::TimeSelectLesson(state, 43, [](const tq::frmTonquill& f) { return f.NoteSymbol.UBound() == 13; });
}
BENCHMARK(BM_SelectLesson43)->Unit(benchmark::kMillisecond);

}  // namespace
