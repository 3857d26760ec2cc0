// Lesson 55: laying out an exercise, writing the triad and its inversions
// on both given notes, and grading it.
#include <benchmark/benchmark.h>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_bench.h"
#include "lessons/expected_chord.h"
#include "shell/frm_tonquill.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace {

void AddNote(tq::frmTonquill& frm, int b, double left, double top, int accidental) {
    const int i = tq::FreeSymbolIndex(frm.NoteSymbol, tq::kNoteColumn);
    tq::g.SymbolInUse(i, tq::kNoteColumn) = true;
    tq::Note& n = frm.NoteSymbol.Load(i);
    n.Tag = QString::number(b);
    n.Left = left;
    n.Top = top;
    n.AccidentalName = accidental;
}

// Both groups: root position on the given note, then the two inversions a
// step table above it (third 2, fifth 4, root 7 and third 9 steps up).
void WriteInversions(tq::frmTonquill& frm, bool minor) {
    for (int g = 1; g <= 2; ++g) {
        const int b = 3 * g - 1;
        tq::Note& given = frm.NoteSymbol(g);
        const int letter = tq::LetterIndexAtStep(frm, g, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(b));
        const int pitch = tq::PitchAtStep(frm, g, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(b));
        const QString name = tq::LetterName(letter);
        tq::MusicKey chord;
        tq::DescribeChord(chord, minor ? tq::KeySignatureOfMinor(pitch, name) : tq::KeySignatureOfMajor(pitch, name),
                          minor, 1, 21, 0);
        auto accidental = [&](int member) { return chord.GetNoteAccidental(tq::LetterAbove(letter, member)); };
        const double t = given.Top;
        struct Placed {
            int bar, steps, member;
        };
        const Placed notes[] = {{0, 2, 2}, {0, 4, 4}, {1, 2, 2}, {1, 4, 4}, {1, 7, 0},
                                {2, 4, 4}, {2, 7, 0}, {2, 9, 2}};
        for (const Placed& p : notes)
            AddNote(frm, b + p.bar, frm.StaffLines(b + p.bar).Left + 600, t - 75 * p.steps, accidental(p.member));
    }
}

// Exercises 1 (major, treble clef) and 4 (minor, bass clef).
void BM_Lesson55Exercise(benchmark::State& state) {
    const int counter = static_cast<int>(state.range(0));
    tq::bench::TimeExercise(state, 55, counter, [counter](tq::frmTonquill& frm) { WriteInversions(frm, counter >= 4); });
}
BENCHMARK(BM_Lesson55Exercise)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
