// Lessons 67 and 69: laying out and grading an exercise of lesson 69 with
// every cadence named right, and selecting lesson 67 from the lesson list.
#include <benchmark/benchmark.h>

#include <array>

#include "lesson_bench.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "lessons/cadences/cadence_staves.h"
#include "palettes/answer_keys.h"
#include "palettes/answer_tiles.h"
#include "shell/frm_tonquill.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"

namespace {

// The bass letter of the chord on an upper staff.
int BassLetter(tq::frmTonquill& frm, int upper) {
    const int lower = tq::CadenceLowerStaff(upper);
    for (int i : tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn)) {
        const tq::Note& n = frm.NoteSymbol(i);
        if (!n.rest && n.Tag.v() == QString::number(lower))
            return tq::LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(2), frm.StaffLines(lower));
    }
    return 0;
}

// Names each cadence as a student would with the palettes: its kind tile,
// its pair tile, its key name, read from its bass notes and signature.
void AnswerCadences(tq::frmTonquill& frm) {
    struct Shape {
        int first, second, kind, pair;
        bool minor;
    };
    static constexpr std::array<Shape, 8> kShapes = {{{4, 0, 0, 3, false},
                                                      {3, 0, 1, 4, false},
                                                      {0, 4, 2, 5, false},
                                                      {3, 4, 2, 6, false},
                                                      {2, 5, 0, 3, true},
                                                      {1, 5, 1, 4, true},
                                                      {5, 2, 2, 5, true},
                                                      {1, 2, 2, 6, true}}};
    for (int c = 1; c <= tq::kCadenceCount; ++c) {
        const int key = frm.KeySign(c).KeyNewMajor;
        const int tonic = tq::TonicLetterOfMajor(key);
        const int upper = tq::CadenceFirstBarStaff(c);
        const int d1 = tq::LettersBetween(tonic, BassLetter(frm, upper));
        const int d2 = tq::LettersBetween(tonic, BassLetter(frm, upper + 1));
        for (const Shape& s : kShapes) {
            if (s.first != d1 || s.second != d2) continue;
            tq::AddCadenceLabel(frm.lblAs, frm.LineBase, s.kind, 3);
            tq::AddCadenceLabel(frm.lblPunc, frm.lnThird, s.pair, 4);
            frm.ChordSymbol(0).ScaleMode = s.minor ? 1 : 0;
            tq::AddKeyName(frm.ChordSymbol, frm.lnLeger, tq::KeyTonicLetter(key, s.minor), 0, 1);
            // The sign of a sharp or flat tonic, as the Accidentals palette
            // puts it on the key name.
            for (int i : tq::InUseIndexes(frm.ChordSymbol, 1))
                if (frm.ChordSymbol(i).Left == frm.lnLeger(c).X1) frm.ChordSymbol(i).KeyScale = key;
        }
    }
    frm.ChordSymbol(0).ScaleMode = 0;
}

void BM_IdentifyCadencesExercise(benchmark::State& state) {
    tq::bench::TimeExercise(state, 69, 2, AnswerCadences);
}
BENCHMARK(BM_IdentifyCadencesExercise)->Unit(benchmark::kMillisecond);

void BM_IdentifyCadencesLayOut(benchmark::State& state) { tq::bench::TimeLayOut(state, 69, 2); }
BENCHMARK(BM_IdentifyCadencesLayOut)->Unit(benchmark::kMillisecond);

void BM_SelectIdentifyCadences(benchmark::State& state) {
    tq::bench::TimeSelectLesson(state, 67, [](const tq::frmTonquill& frm) { return frm.StaffLines.UBound() == 14; });
}
BENCHMARK(BM_SelectIdentifyCadences)->Unit(benchmark::kMillisecond);

}  // namespace
