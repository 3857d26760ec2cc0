/*
 * Lays out seven triads as bare letters and keeps the answer to each beside it. A drawn key fixes
 * the root's staff step and a second draw the position. Both go into a ChordSymbol record, and
 * WriteClosedTriad then puts the matching notes on the staff of the same index. Bars, staves and
 * clefs must be laid out first, since the clef decides the step.
 */
#include "lessons/triads/triad_accidentals.h"

#include <array>

#include "canvas/chord_placement.h"
#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/chord_bars.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/expected_chord.h"
#include "lessons/triads/solve_triads.h"
#include "lessons/triads/triad_items.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"

namespace tq {

namespace {

constexpr int kAccidentalRootNoteLeft = 150;
// Figured-bass bits over the bass of root position, first and second
// inversion.
constexpr std::array<int, 3> kPositionChordNotes = {21, 33, 41};

}  // namespace

void SetupAddTriadAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                              ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                              ControlArray<Staff>& StaffLines) {
    BeginExercise(frm);
    ReleaseAllButtons(frm, PaletteId::Accidentals);
    // This one flag steers the instruction, the root's step and the mode in each record, so the
    // three agree.
    const bool major = frm.nExerciseCounter < 4;
    WriteInstruction(frm, major ? "Add accidentals where necessary to make each of these a major triad."
                                : "Add accidentals where necessary to make each of these a minor triad.");
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &NoteSymbol}}, {&ChordSymbol, &ClefSymbol, &StaffLines, &Bar});
    LayOutChordBars(frm, StaffLines, ClefSymbol, Bar, kTriadItems);
    StaffLines(1).Width = kChordClefStaffWidth;

    // The root's letter is the same in both clefs: two letters lower in
    // the bass clef is the staff's own shift.
    const int clefOffset = ClefSymbol(1).Clef == clefTreble ? 0 : -2;
    DistinctKeys keys(15, 7);
    for (int t = 1; t <= kTriadItems; ++t) {
        const int key = keys.Draw();
        int step = TonicLetterOfMajor(key) - 8 + clefOffset + (major ? 0 : -2);
        // Brings a low root up one octave, keeping its letter: a tonic letter of 3 in a minor bass
        // exercise gives 3 - 8 - 2 - 2 = -9, then -2.
        if (step < -4) step += 7;
        const int position = Int(Rnd() * 3);

        MusicKey& record = ChordSymbol.Load(t + 1);
        // Written before the notes, so the record exists even when the staff has no room and the
        // loop moves on.
        DescribeChord(record, key, !major, 1, kPositionChordNotes[static_cast<size_t>(position)], 0);

        const int staff = t + 1;
        const int root = WriteClosedTriad(frm, NoteSymbol, StaffLines, staff, step, position, kAccidentalRootNoteLeft);
        if (root == 0) continue;
        PlaceChordNote(frm, root, NoteSymbol, 0, 0, StaffLines, kChordLimit,
                       {.nStaffIndex = staff, .fApplyTool = false});
    }
    ChordSymbol.Load(1);
    FinishExerciseLayout(frm);
}

}  // namespace tq
