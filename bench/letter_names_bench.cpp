// Lessons 1-4: laying out and grading an exercise, and selecting lesson 1.
#include <benchmark/benchmark.h>

#include "common/state.h"
#include "canvas/staff_press.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/lesson_dispatch.h"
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
        tq::EvaluateExercise(frm);
    }
    // The answers the last exercise held, so a run shows that it graded some.
    state.counters["answers"] = naming ? frm.lblLetter.UBound() : frm.NoteSymbol.UBound();
}
BENCHMARK(BM_LetterNamesExercise)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_SelectLesson1(benchmark::State& state) {
    Window w(1);
    for (auto _ : state) tq::SelectFrame(w.frm, 1);
}
BENCHMARK(BM_SelectLesson1)->Unit(benchmark::kMillisecond);

}  // namespace
