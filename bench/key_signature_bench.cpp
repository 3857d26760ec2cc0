// Lessons 12, 14 and 15: laying out and grading one exercise with every
// item answered right (the answers, written where the canvas puts them, are
// not timed).
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "canvas/adding_symbols.h"
#include "canvas/staff_geometry.h"
#include "common/state.h"
#include "common/values.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/lesson_dispatch.h"
#include "shell/selection.h"
#include "shell/startup.h"
#include "theory/key_signature.h"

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

// The press height inside a staff of LineTop 25 of a sign `step` steps below
// its top line, and of a note `step` steps above its bottom line.
double SignPress(int step) { return 375 + 75.0 * step; }
double NotePress(int step) { return 975 - 75.0 * step; }

void WriteSignature(tq::frmTonquill& frm, int staff) {
    const int key = frm.ChordSymbol(staff).KeyScale;
    const int below = frm.ClefSymbol(staff).Clef == tq::clefBass ? 2 : 0;
    frm.KeySign(0).AccidentalSign = key > 0 ? 1 : 2;
    for (int n = 0; n < std::abs(key); ++n) {
        const auto r = static_cast<size_t>(n);
        const int step = (key > 0 ? tq::kTrebleSharpSteps[r] : tq::kTrebleFlatSteps[r]) + below;
        tq::AddKeySignatureAccidental(frm, staff, SignPress(step), frm.StaffLines, frm.KeySign, 0);
    }
}

// The note of item `staff`'s degree with the sign it needs: against the
// written signature, or against none.
void WriteNote(tq::frmTonquill& frm, int staff, bool againstSignature) {
    tq::MusicKey& key = frm.ChordSymbol(staff);
    key.RomanNumber = frm.ChordRoman(staff).RomanNumber.v();
    const int letter = key.GetBassNote();
    const int bottom = frm.ClefSymbol(staff).Clef == tq::clefBass ? 5 : 3;
    const int step = ((letter - bottom) % 7 + 7) % 7;
    const int k = tq::AddNoteSymbol(frm, staff, NotePress(step), frm.StaffLines, frm.NoteSymbol, 1, 1100, 360);
    if (k == 0) return;
    tq::g.fMouseIsDown = true;
    tq::NoteMouseMove(frm, k, 0, 0, frm.NoteSymbol, frm.StaffLines(staff));
    tq::g.fMouseIsDown = false;
    const int asked = frm.ChordRoman(staff).GetNoteAccidental(letter);
    const int given = againstSignature ? tq::KeySignatureAccidental(letter, key.KeyScale) : 0;
    frm.NoteSymbol(k).AccidentalName = asked == given || (!againstSignature && asked == tq::accNatural) ? 0 : asked;
}

void LayOutAnswerAndGrade(benchmark::State& state, int lesson) {
    Window w;
    tq::SelectFrame(w.frm, lesson);
    for (auto _ : state) {
        w.frm.nExerciseCounter = 6;
        tq::Lessons()[lesson].generate(w.frm);
        state.PauseTiming();
        const int items = w.frm.ChordSymbol.UBound();
        for (int i = 1; i <= items; ++i) {
            if (lesson != 15) WriteSignature(w.frm, i);
            if (lesson != 12) WriteNote(w.frm, i, lesson != 15);
        }
        state.ResumeTiming();
        tq::EvaluateExercise(w.frm);
        if (w.frm.lblScore->Caption.v() != "100%") state.SkipWithError("the exercise was not graded right");
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_Lesson12ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 12); }
BENCHMARK(BM_Lesson12ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson14ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 14); }
BENCHMARK(BM_Lesson14ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson15ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 15); }
BENCHMARK(BM_Lesson15ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

}  // namespace
