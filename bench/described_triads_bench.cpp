// Lessons 60, 63 and 64: laying out an exercise, answering it whole and
// grading it.
#include <benchmark/benchmark.h>

#include "canvas/adding_symbols.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/triads/triad_kinds.h"
#include "lessons/triads/triad_quality.h"
#include "lesson_bench.h"
#include "shell/frm_tonquill.h"
#include "theory/chord_spelling.h"

namespace {

// A whole note in use on staff b at `top`.
void AddNote(tq::frmTonquill& frm, int b, double top, int accidental) {
    const int i = tq::FreeSymbolIndex(frm.NoteSymbol, tq::kNoteColumn);
    tq::g.SymbolInUse(i, tq::kNoteColumn) = true;
    tq::Note& n = frm.NoteSymbol.Load(i);
    n.Tag = QString::number(b);
    n.Left = frm.StaffLines(b).Left + 600;
    n.Top = top;
    n.AccidentalName = accidental;
}

// The root-position (or asked) triad of `chord` on staff b, the lowest note
// on the staff's bottom line (E in the treble clef); with `signature` only
// the signs the key's signature does not give.
void WriteTriad(tq::frmTonquill& frm, int b, const tq::MusicKey& chord, bool signature) {
    constexpr int kBottomLetter = 3;
    const int root = chord.GetRootNote();
    int step = 0;
    int previous = kBottomLetter;
    for (int k = 0; k < 3; ++k) {
        const int letter = tq::LetterAbove(root, 2 * ((chord.GetInversion() + k) % 3));
        step += tq::LettersBetween(previous, letter);
        previous = letter;
        int accidental = chord.GetNoteAccidental(letter);
        if (signature && accidental == tq::SignatureAccidental(letter, chord.KeyScale)) accidental = 0;
        AddNote(frm, b, frm.NoteSymbol(0).Top - 75 * step, accidental);
    }
}

// Exercise 7 of lesson 60: augmented triads in minor keys, treble clef.
void BM_Lesson60Exercise(benchmark::State& state) {
    tq::bench::TimeExercise(state, 60, 8, [](tq::frmTonquill& frm) {
        for (int b = 2; b <= 8; ++b) WriteTriad(frm, b, frm.ChordSymbol(b), false);
    });
}
BENCHMARK(BM_Lesson60Exercise)->Unit(benchmark::kMillisecond);

// Exercise 1 of lesson 63: the third and fifth above every given note.
void BM_Lesson63Exercise(benchmark::State& state) {
    tq::bench::TimeExercise(state, 63, 2, [](tq::frmTonquill& frm) {
        for (int r = 1; r <= 4; ++r) {
            tq::MusicKey& key = frm.ChordSymbol(r + 1);
            for (int c = 1; c <= 4; ++c) {
                const tq::KindAlteration a = tq::ColumnAlteration(c, false);
                key.ChordRaisedNotes = a.raised;
                key.ChordLoweredNotes = a.lowered;
                const tq::Note& given = frm.NoteSymbol(4 * (r - 1) + c);
                const int root = key.GetRootNote();
                const int b = 5 * (r - 1) + 1 + c;
                const double top = given.Top;
                AddNote(frm, b, top - 150, key.GetNoteAccidental(tq::LetterAbove(root, 2)));
                AddNote(frm, b, top - 300, key.GetNoteAccidental(tq::LetterAbove(root, 4)));
            }
        }
    });
}
BENCHMARK(BM_Lesson63Exercise)->Unit(benchmark::kMillisecond);

// Exercise 1 of lesson 64: the signature (treble clef), the seven triads
// over it and a quality tile on every line.
void BM_Lesson64Exercise(benchmark::State& state) {
    tq::bench::TimeExercise(state, 64, 2, [](tq::frmTonquill& frm) {
        const char* names[] = {"M", "m", "A", "d"};
        const int key = frm.ChordSymbol(2).KeyScale;
        frm.KeySign(0).AccidentalSign = key > 0 ? 1 : 2;
        for (int r = 1; r <= (key > 0 ? key : -key); ++r) {
            const int below = (key > 0 ? tq::g.SharpSteps : tq::g.FlatSteps)[static_cast<size_t>(r)];
            tq::AddKeySignatureAccidental(frm, 2, 450 + 75 * below, frm.StaffLines, frm.KeySign, -400);
        }
        for (int m = 1; m <= 7; ++m) {
            WriteTriad(frm, m + 1, frm.ChordRoman(m), true);
            const int t = tq::FreeSymbolIndex(frm.lblPunc, 3);
            tq::g.SymbolInUse(t, 3) = true;
            tq::Label& tile = frm.lblPunc.Load(t);
            tile.Left = frm.LineBase(m).X1 + 300;
            tile.Caption = names[static_cast<int>(*tq::DiatonicTriadKind(m, 0))];
        }
    });
}
BENCHMARK(BM_Lesson64Exercise)->Unit(benchmark::kMillisecond);

}  // namespace
