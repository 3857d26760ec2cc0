// Lessons 1-8: laying out, answering and grading an exercise, and selecting
// lesson 1.
#include <benchmark/benchmark.h>

#include "canvas/staff_press.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/selection.h"
#include "shell/startup.h"

namespace {

struct Window {
    tq::frmTonquill frm;
    explicit Window(int lesson) {
        tq::InitializeMainWindow(frm);
        tq::LoadMainWindow(frm);
        tq::g.sPlayerName = "Bench";
        frm.mnuPracticeMode->setChecked(true);
        tq::SelectFrame(frm, lesson);
    }
};

// One exercise: laid out, every note named with the palette (lessons 1 and
// 3) or a whole note written over every tile by a click on the staff
// (lessons 2 and 4), graded.
void BM_LetterNamesExercise(benchmark::State& state) {
    const int lesson = static_cast<int>(state.range(0));
    Window w(lesson);
    tq::frmTonquill& frm = w.frm;
    const bool naming = lesson == 1 || lesson == 3;
    for (auto _ : state) {
        frm.nExerciseCounter = 9;
        frm.nNoteRange = 16;
        tq::Lessons()[lesson].generate(frm);
        for (int i = 1; i <= 20; ++i) {
            if (naming)
                tq::ClickButton(frm, tq::PaletteId::LetterNames, "Letter" + frm.NoteSymbol(i).Tag.v());
            else
                tq::StaffLines_Click(frm, 0, frm.lblLetter(i).Left - frm.StaffLines(0).Left + 200, 1665);
        }
        tq::EvaluateExercise(frm, tq::GradingReason::Stop);
    }
    // The answers the last exercise held, so a run shows that it graded some.
    state.counters["answers"] = naming ? frm.lblLetter.UBound() : frm.NoteSymbol.UBound();
}
BENCHMARK(BM_LetterNamesExercise)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// One exercise: laid out, every item answered (lesson 5 a tile a pair,
// lessons 6 and 7 a whole note a column written by a click on the staff,
// lesson 8 a value a box), graded.
void BM_TonesExercise(benchmark::State& state) {
    const int lesson = static_cast<int>(state.range(0));
    Window w(lesson);
    tq::frmTonquill& frm = w.frm;
    for (auto _ : state) {
        frm.nExerciseCounter = lesson == 7 ? 6 : 9;
        tq::Lessons()[lesson].generate(frm);
        for (int i = 1; i <= (lesson == 8 ? 18 : 10); ++i) {
            if (lesson == 5)
                tq::ClickButton(frm, tq::PaletteId::Misc, "Whole");
            else if (lesson == 8)
                tq::ClickButton(frm, tq::PaletteId::Notes, "Half");
            else
                tq::StaffLines_Click(frm, 0, frm.lblLetter(i).Left - frm.StaffLines(0).Left + 200, 1200);
        }
        tq::EvaluateExercise(frm, tq::GradingReason::Stop);
    }
    // The answers the last exercise held, so a run shows that it graded some.
    state.counters["answers"] = lesson == 5 ? frm.lblLetter.UBound() : frm.NoteSymbol2.UBound();
}
BENCHMARK(BM_TonesExercise)->DenseRange(5, 8)->Unit(benchmark::kMillisecond);

void BM_SelectLesson1(benchmark::State& state) {
    Window w(1);
    for (auto _ : state) tq::SelectFrame(w.frm, 1);
}
BENCHMARK(BM_SelectLesson1)->Unit(benchmark::kMillisecond);

}  // namespace
