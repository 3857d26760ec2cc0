// Lessons 68, 70 and 71: laying out and grading a written lesson-68
// exercise with every cadence right, and one chord-note press.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "lesson_bench.h"
#include "canvas/note_handlers.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/cadences/cadence_staves.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "palettes/frm_time.h"
#include "palettes/palette_tools.h"
#include "shell/frm_tonquill.h"
#include "shell/selection.h"
#include "theory/chord_spelling.h"

namespace {

// The chord lessons' staff: its top line 450 twips below its Top, its
// bottom line 1050, a note's head centre 1020 below the note's Top.
constexpr double kTopLine = 450;
constexpr double kBottomLine = 1050;
constexpr double kHeadY = 1020;
constexpr double kSignX = 300;
constexpr int kTrebleBottom = 3, kBassBottom = 5;  // E4, G2

double HeadX(const tq::Note& note) {
    const double mirror = note.MirroredNoteHead ? (note.StemDirection == -1 ? 225 : -225) : 0;
    return 15.0 * note.NoteLeft + 95 + mirror;
}

int NewestNote(tq::frmTonquill& frm, const std::vector<int>& before) {
    for (int i : tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn)) {
        bool seen = false;
        for (int b : before) seen = seen || b == i;
        if (!seen) return i;
    }
    return 0;
}

void Signature(tq::frmTonquill& frm, int staff, int key, int shift) {
    if (key == 0) return;
    tq::ClickButton(frm, tq::PaletteId::Accidentals, key > 0 ? "Sharp" : "Flat");
    const auto& steps = key > 0 ? tq::g.SharpSteps : tq::g.FlatSteps;
    for (int r = 1; r <= std::abs(key); ++r)
        tq::StaffLines_Click(frm, staff, kSignX, kTopLine + 75 * (steps[static_cast<size_t>(r)] + shift));
}

// A chord note by note: the first on the staff, the others on its head.
void Chord(tq::frmTonquill& frm, tq::MusicKey& key, int degree, int staff, const std::vector<int>& steps,
           int bottomLetter) {
    tq::ClickButton(frm, tq::PaletteId::Notes, "Whole");
    std::vector<int> before = tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn);
    tq::StaffLines_Click(frm, staff, 1200, kBottomLine - 75 * steps[0]);
    const int first = NewestNote(frm, before);
    std::vector<int> notes{first};
    for (size_t k = 1; k < steps.size(); ++k) {
        before = tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn);
        const double x = HeadX(frm.NoteSymbol(first)), y = kHeadY - 75 * (steps[k] - steps[0]);
        tq::NoteSymbol_MouseDown(frm, first, x, y);
        tq::NoteSymbol_MouseUp(frm, first, x, y);
        notes.push_back(NewestNote(frm, before));
    }
    // The raised leading note of a minor key's dominant.
    tq::ExpectCadenceChord(key, degree);
    for (size_t k = 0; k < steps.size(); ++k) {
        const int letter = tq::LetterAbove(bottomLetter, ((steps[k] % 7) + 7) % 7);
        const int wanted = key.GetNoteAccidental(letter);
        if (wanted != tq::SignatureAccidental(letter, key.KeyScale) && notes[k] != 0)
            frm.NoteSymbol(notes[k]).AccidentalName = wanted;
    }
}

// Perfect cadences in 2/2, written with the canvas's handlers: both
// signatures, the time, V in close position over its root falling a fifth
// to I.
void WritePerfectCadences(tq::frmTonquill& frm) {
    for (int c = 1; c <= tq::kCadenceCount; ++c) {
        tq::MusicKey& key = frm.ChordSymbol(c);
        const int upper = tq::CadenceFirstBarStaff(c);
        const int lower = tq::CadenceLowerStaff(upper);
        Signature(frm, upper, key.KeyScale, 0);
        Signature(frm, lower, key.KeyScale, 2);
        tq::frmTime& t = tq::TimePalette(frm);
        t.cmdBeat_Click(0);
        t.cmdValue_Click(0);
        t.Metre1_MouseDown();
        t.Metre1_MouseUp();
        tq::StaffLines_Click(frm, upper, 1000, 750);
        tq::StaffLines_Click(frm, lower, 1000, 750);
        const int tonic = tq::KeyTonicLetter(key.KeyScale, key.ScaleMode != 0);
        const int s = tq::LettersBetween(kTrebleBottom, tonic);
        const int b = tq::LettersBetween(kBassBottom, tonic);
        Chord(frm, key, 5, upper, {s - 1, s + 1, s + 4}, kTrebleBottom);
        Chord(frm, key, 5, lower, {b + 4}, kBassBottom);
        Chord(frm, key, 1, upper + 1, {s, s + 2, s + 4}, kTrebleBottom);
        Chord(frm, key, 1, lower + 1, {b}, kBassBottom);
    }
}

void BM_WriteCadencesExercise(benchmark::State& state) {
    tq::bench::TimeExercise(state, 68, 2, WritePerfectCadences);
}
BENCHMARK(BM_WriteCadencesExercise)->Unit(benchmark::kMillisecond);

void BM_WriteCadencesLayOut(benchmark::State& state) { tq::bench::TimeLayOut(state, 68, 2); }
BENCHMARK(BM_WriteCadencesLayOut)->Unit(benchmark::kMillisecond);

// A press on a chord's note that adds a note to its column, then one that
// takes it away again (a press on a step the column holds).
void BM_CadenceChordNotePress(benchmark::State& state) {
    tq::bench::Window w;
    tq::SelectFrame(w.frm, 68);
    w.frm.nExerciseCounter = 2;
    tq::Lessons()[68].generate(w.frm);
    tq::ClickButton(w.frm, tq::PaletteId::Notes, "Whole");
    tq::StaffLines_Click(w.frm, 2, 1200, kBottomLine);
    const std::vector<int> notes = tq::InUseIndexes(w.frm.NoteSymbol, tq::kNoteColumn);
    if (notes.size() != 1) {
        state.SkipWithError("no note written");
        return;
    }
    const int first = notes[0];
    for (auto _ : state) {
        const double x = HeadX(w.frm.NoteSymbol(first));
        tq::NoteSymbol_MouseDown(w.frm, first, x, kHeadY - 150);
        tq::NoteSymbol_MouseUp(w.frm, first, x, kHeadY - 150);
        if (tq::InUseIndexes(w.frm.NoteSymbol, tq::kNoteColumn).size() != 2) {
            state.SkipWithError("the press added no note");
            break;
        }
        tq::NoteSymbol_MouseDown(w.frm, first, x, kHeadY - 150);
        tq::NoteSymbol_MouseUp(w.frm, first, x, kHeadY - 150);
    }
}
BENCHMARK(BM_CadenceChordNotePress)->Unit(benchmark::kMicrosecond);

}  // namespace
