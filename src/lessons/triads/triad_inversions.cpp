/*
 * Sets up an exercise of two given tonics, each opening a group of three bars. The exercise
 * counter picks the mode here and the clef in LayOutChordBars, which must run before any note is
 * placed because a note's step depends on the clef shown. The drawn key stays local: the checker
 * works it out again from each note's pitch and letter.
 */
#include "lessons/triads/triad_inversions.h"

#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/triads/triad_items.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"

namespace tq {

namespace {

constexpr int kBars = 6;
constexpr int kGroupEndBar = 3;  // the bar line between the two groups
constexpr int kGivenNotes = 2;
constexpr int kBarsPerGroup = 3;
constexpr int kInversionNoteLeft = 150;
constexpr int kInversionNoteSpacing = 500;

}  // namespace

void SetupWriteTriadInversions(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                               ControlArray<tq::Clef>& ClefSymbol, ControlArray<Staff>& StaffLines) {
    BeginExercise(frm);
    NoteSymbol(0).ForeColor = 0;
    for (int n = 3; n <= 9; ++n) ReleaseButton(frm, PaletteId::Accidentals, n);
    const bool major = frm.nExerciseCounter < 4;
    // The checker learns the mode by searching this text for "major" in any letter case, so the
    // minor sentence must not contain that word.
    WriteInstruction(frm, major ? "Write a 'major' triad and its inversions on each of these notes."
                                : "Write a 'minor' triad and its inversions on each of these notes.");
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &NoteSymbol}}, {&Bar, &ClefSymbol, &StaffLines});
    LayOutChordBars(frm, StaffLines, ClefSymbol, Bar, kBars);
    Bar(kGroupEndBar).BarLineType = 1;

    const tq::Clef& clef = ClefSymbol(1);
    const bool treble = clef.Clef == clefTreble;
    DistinctKeys keys(15, 7);
    for (int g = 1; g <= kGivenNotes; ++g) {
        const int key = keys.Draw();
        // The tonic of the key's major, or two letters lower that of its
        // relative minor.
        int step = TonicLetterOfMajor(key) - 8 + (treble ? 0 : -2) + (major ? 0 : -2);
        if (treble && step > 0) step -= 7;
        // For key 0 in the bass, major gives 1 - 8 - 2 = -9, raised an octave to -2; minor gives
        // -11, raised to -4.
        if (!treble && step < -7) step += 7;
        // Groups 1 and 2 start on staves 2 and 5, since staff 1 holds the clef.
        const int staff = kBarsPerGroup * (g - 1) + 2;
        const int k = AddNoteSymbol(frm, staff, StepTop(NoteSymbol(0), step), StaffLines, NoteSymbol, 1, kInversionNoteLeft,
                                    kInversionNoteSpacing);
        if (k == 0) continue;
        SnapPlacedNote(frm, k, NoteSymbol, StaffLines(staff));
        const int letter = LetterIndexAtStep(frm, k, NoteSymbol, clef, StaffLines(staff));
        // The letter is read after the snap, from the note's final place.
        NoteSymbol(k).AccidentalName = EffectiveAccidental(NoteSymbol(k), letter, key);
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
