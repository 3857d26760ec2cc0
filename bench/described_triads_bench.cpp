// Lessons 60, 63 and 64: laying out an exercise, answering it whole and
// grading it.
#include <benchmark/benchmark.h>

#include "canvas/adding_symbols.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/triads/triad_kinds.h"
#include "lessons/triads/triad_quality.h"
#include "lesson_bench.h"
#include "triad_bench.h"
#include "shell/frm_tonquill.h"
#include "theory/chord_spelling.h"

namespace {

// Exercise 7 of lesson 60: augmented triads in minor keys, treble clef.
void BM_Lesson60Exercise(benchmark::State& state) {
    // The counter runs one ahead of the exercise number, so 8 stands for exercise 7.
    tq::bench::TimeExercise(state, 60, 8, [](tq::frmTonquill& frm) {
        for (int b = 2; b <= 8; ++b) tq::bench::WriteTriad(frm, b, frm.ChordSymbol(b), false);
    });
}
BENCHMARK(BM_Lesson60Exercise)->Unit(benchmark::kMillisecond);

// Exercise 1 of lesson 63: the third and fifth above every given note.
void BM_Lesson63Exercise(benchmark::State& state) {
    tq::bench::TimeExercise(state, 63, 2, [](tq::frmTonquill& frm) {
        for (int r = 1; r <= 4; ++r) {
            tq::MusicKey& key = frm.ChordSymbol(r + 1);
            for (int c = 1; c <= 4; ++c) {
                // The alteration goes with the column, and the row's four columns share one key
                // object. Both fields are therefore set anew before the key is asked for this
                // column's accidentals.
                const tq::KindAlteration a = tq::ColumnAlteration(c, false);
                key.ChordRaisedNotes = a.raised;
                key.ChordLoweredNotes = a.lowered;
                const tq::Note& given = frm.NoteSymbol(4 * (r - 1) + c);
                const int root = key.GetRootNote();
                // Given notes are numbered four to a row, but b counts five and skips the first of
                // each row: r = 2, c = 3 reads note 7 and writes at b = 9.
                const int b = 5 * (r - 1) + 1 + c;
                const double top = given.Top;
                // A staff step is 75 and Top shrinks upwards, so the third, two letters up, lies
                // 150 above the given note and the fifth 300.
                tq::bench::AddWholeNote(frm, b, top - 150, key.GetNoteAccidental(tq::LetterAbove(root, 2)));
                tq::bench::AddWholeNote(frm, b, top - 300, key.GetNoteAccidental(tq::LetterAbove(root, 4)));
            }
        }
    });
}
BENCHMARK(BM_Lesson63Exercise)->Unit(benchmark::kMillisecond);

// Exercise 1 of lesson 64: the signature (treble clef), the seven triads
// over it and a quality tile on every line.
void BM_Lesson64Exercise(benchmark::State& state) {
    tq::bench::TimeExercise(state, 64, 2, [](tq::frmTonquill& frm) {
        // Indexed by the numeric value of the triad kind, so the order must match that
        // enumeration.
        const char* names[] = {"M", "m", "A", "d"};
        const int key = frm.ChordSymbol(2).KeyScale;
        frm.KeySign(0).AccidentalSign = key > 0 ? 1 : 2;
        // The sign of the key picks the step table and its size the number of accidentals: -3 puts
        // three flats, 0 puts none.
        for (int r = 1; r <= (key > 0 ? key : -key); ++r) {
            const int below = (key > 0 ? tq::g.SharpSteps : tq::g.FlatSteps)[static_cast<size_t>(r)];
            tq::AddKeySignatureAccidental(frm, 2, 450 + 75 * below, frm.StaffLines, frm.KeySign, -400);
        }
        for (int m = 1; m <= 7; ++m) {
            tq::bench::WriteTriad(frm, m + 1, frm.ChordRoman(m), true);
            const int t = tq::FreeSymbolIndex(frm.lblPunc, 3);
            // The index is claimed before the next search, so that each tile gets its own.
            tq::g.SymbolInUse(t, 3) = true;
            tq::Label& tile = frm.lblPunc.Load(t);
            tile.Left = frm.LineBase(m).X1 + 300;
            tile.Caption = names[static_cast<int>(*tq::DiatonicTriadKind(m, 0))];
        }
    });
}
BENCHMARK(BM_Lesson64Exercise)->Unit(benchmark::kMillisecond);

}  // namespace
