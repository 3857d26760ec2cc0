// Lesson 61: laying out an exercise, writing three different four-part
// arrangements of each item's triad with their accidentals, and grading it.
#include <benchmark/benchmark.h>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_bench.h"
#include "lessons/expected_chord.h"
#include "shell/frm_tonquill.h"
#include "theory/chord_spelling.h"

namespace {

constexpr int kTrebleBottom = 3;  // E
constexpr int kBassBottom = 5;    // G
constexpr double kLowerRowDrop = 1320;

void AddNote(tq::frmTonquill& frm, int staff, double top, int accidental) {
    const int i = tq::FreeSymbolIndex(frm.NoteSymbol, tq::kNoteColumn);
    tq::g.SymbolInUse(i, tq::kNoteColumn) = true;
    tq::Note& n = frm.NoteSymbol.Load(i);
    n.Tag = QString::number(staff);
    n.Left = frm.StaffLines(staff).Left + 600;
    n.Top = top;
    n.AccidentalName = accidental;
}

// Bar b: the asked bass on the lower staff, then the root, third and fifth
// on the upper staff from member v up.
void WriteArrangements(tq::frmTonquill& frm) {
    tq::MusicKey chord;
    for (int b = 2; b <= 7; ++b) {
        const int g = (b - 2) / 3 + 1;
        const QString text = frm.lblAs(g).Caption;
        const tq::MusicKey& key = frm.ChordSymbol(g);
        tq::DescribeChord(chord, key.KeyScale, key.ScaleMode != 0, 1, 21, text.contains("augmented") ? 16 : 0,
                          text.contains("diminished") ? 16 : 0);
        const int position = text.contains("root") ? 0 : text.contains("first") ? 1 : 2;
        const int root = chord.GetRootNote();
        const double top = frm.NoteSymbol(0).Top;
        const int bass = tq::LetterAbove(root, 2 * position);
        AddNote(frm, b + 7, top + kLowerRowDrop - 75 * tq::LettersBetween(kBassBottom, bass),
                chord.GetNoteAccidental(bass));
        int step = 0;
        int previous = kTrebleBottom;
        for (int k = 0; k < 3; ++k) {
            const int letter = tq::LetterAbove(root, 2 * (((b - 2) % 3 + k) % 3));
            step += tq::LettersBetween(previous, letter);
            previous = letter;
            AddNote(frm, b, top - 75 * step, chord.GetNoteAccidental(letter));
        }
    }
}

void BM_Lesson61Exercise(benchmark::State& state) { tq::bench::TimeExercise(state, 61, 2, WriteArrangements); }
BENCHMARK(BM_Lesson61Exercise)->Unit(benchmark::kMillisecond);

}  // namespace
