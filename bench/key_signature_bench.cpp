// Lessons 12, 14 and 15: laying out and grading one exercise with every
// item answered right (the answers, written where the canvas puts them, are
// not timed).
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "lesson_bench.h"
#include "canvas/adding_symbols.h"
#include "canvas/staff_geometry.h"
#include "common/state.h"
#include "common/values.h"
#include "shell/frm_tonquill.h"
#include "theory/key_signature.h"

namespace {


// Writes the whole signature of item `staff`: the sign of KeyScale picks sharps or flats and its
// size is the number of signs, so 0 writes none. The table steps are for the treble clef and count
// down from the top line, so the bass clef adds 2, which SignPress turns into 150 units lower.
void WriteSignature(tq::frmTonquill& frm, int staff) {
    const int key = frm.ChordSymbol(staff).KeyScale;
    const int below = frm.ClefSymbol(staff).Clef == tq::clefBass ? 2 : 0;
    frm.KeySign(0).AccidentalSign = key > 0 ? 1 : 2;
    for (int n = 0; n < std::abs(key); ++n) {
        const auto r = static_cast<size_t>(n);
        const int step = (key > 0 ? tq::kTrebleSharpSteps[r] : tq::kTrebleFlatSteps[r]) + below;
        tq::AddKeySignatureAccidental(frm, staff, tq::bench::SignPress(step), frm.StaffLines, frm.KeySign, 0);
    }
}

// The note of item `staff`'s degree with the sign it needs: against the
// written signature, or against none.
void WriteNote(tq::frmTonquill& frm, int staff, bool againstSignature) {
    tq::MusicKey& key = frm.ChordSymbol(staff);
    // GetBassNote is asked only after the item's degree is stored in its key.
    key.RomanNumber = frm.ChordRoman(staff).RomanNumber.v();
    const int letter = key.GetBassNote();
    const int bottom = frm.ClefSymbol(staff).Clef == tq::clefBass ? 5 : 3;
    // Letters run 1 to 7 from C, and the doubled modulo keeps the step in 0 to 6 when the letter
    // lies below the bottom line's: C (1) over treble E (3) gives -2, then 5, the third space.
    const int step = ((letter - bottom) % 7 + 7) % 7;
    const int k = tq::AddNoteSymbol(frm, staff, tq::bench::NotePress(step), frm.StaffLines, frm.NoteSymbol, 1, 1100, 360);
    // Index 0 means no note was added, so there is nothing to drag or sign.
    if (k == 0) return;
    // The move handler runs as if during a press; the flag is global, so it is cleared straight
    // afterwards.
    tq::g.fMouseIsDown = true;
    tq::NoteMouseMove(frm, k, 0, 0, frm.NoteSymbol, frm.StaffLines(staff));
    tq::g.fMouseIsDown = false;
    const int asked = frm.ChordRoman(staff).GetNoteAccidental(letter);
    const int given = againstSignature ? tq::KeySignatureAccidental(letter, key.KeyScale) : 0;
    // A sign is written only where it differs from what the signature already gives: F sharp under
    // one sharp gets 0, F natural there gets a natural. With no signature a natural needs no sign
    // either.
    frm.NoteSymbol(k).AccidentalName = asked == given || (!againstSignature && asked == tq::accNatural) ? 0 : asked;
}

// Lesson 12 gets signatures only, lesson 15 notes only, lesson 14 both.
void LayOutAnswerAndGrade(benchmark::State& state, int lesson) {
    tq::bench::TimeExercise(state, lesson, 6, [lesson](tq::frmTonquill& f) {
        for (int i = 1; i <= f.ChordSymbol.UBound(); ++i) {
            if (lesson != 15) WriteSignature(f, i);
            if (lesson != 12) WriteNote(f, i, lesson != 15);
        }
    });
}

void BM_Lesson12ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 12); }
BENCHMARK(BM_Lesson12ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson14ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 14); }
BENCHMARK(BM_Lesson14ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson15ExerciseLaidOutAndGraded(benchmark::State& state) { LayOutAnswerAndGrade(state, 15); }
BENCHMARK(BM_Lesson15ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

}  // namespace
