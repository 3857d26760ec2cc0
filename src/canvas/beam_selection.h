#pragma once
// Selecting notes for the beam and tuplet commands. With the miscellaneous
// palette's Arrow a press on a short note colours it SelectColor (all
// selected notes lie on one staff), and a press on a beamed note selects its
// whole beam; in the grouping lessons a ticked check box under a note
// restricts the boxes to its staff. The commands then act on the magenta
// notes and beams, or on the ticked boxes.
//
// A beam item belongs to a note when its stem x is the note's StemPosition
// and its stems-up flag matches the note's StemDirection (-1 up).
#include "platform/control_array.h"
#include "symbols/beam_music.h"
#include "symbols/note.h"

namespace tq {

class LessonFrame;

// The miscellaneous palette's buttons that the selection reads and switches.
constexpr int kTupletButton = 12;
constexpr int kArrowButton = 14;

// Whether `objNote` belongs to a beam of `objBeam` in use in column objID
// with the note's Tag (an item at the note's stem). With fHideFlags (the
// default) a note whose flag shows is never beamed. `Index` is not read.
bool IsBeamed(int Index, const tq::Note& objNote, const ControlArray<BeamMusic>& objBeam, int objID,
              bool fHideFlags = true);

// The Arrow on note `Index` of NoteSymbol: only an eighth or shorter, past
// the given staves (index above 5 nGivenStaves), with the Arrow pressed.
// While a note of another staff is selected it shows "Beaming across bar
// lines not allowed." (title "Beaming Error", error icon) and changes
// nothing; otherwise a selected note turns black and any other (black, or
// red from a grading, its tool tip cleared) turns SelectColor.
void ToggleNoteColor(LessonFrame& frm, int Index);

// The Arrow on a beamed note: its beam (the last in use in column objIndex
// with the note's Tag and an item at its stem) and each of that beam's notes
// turn SelectColor, or black again when the note was selected; what else is
// chosen on the note's staff stays chosen (beams and flagged notes are
// chosen together, to be joined under one beam), what is chosen on other
// staves turns black. Tuplet is enabled exactly while a beam is chosen.
void ToggleBeamColor(LessonFrame& frm, int Index, ControlArray<tq::Note>& objNote, ControlArray<BeamMusic>& objBeam,
                     int objIndex = 3);

// Ends every choice: each note and beam coloured SelectColor turns black,
// and Tuplet, which acts on a chosen beam, is disabled. Grading and taking a
// tool other than the Arrow call it, so that nothing stays chosen.
void EndChoice(LessonFrame& frm);

// The Arrow's press on note `Index` of NoteSymbol (nothing unless the Arrow
// is pressed): a note of a beam in use in column objIndex selects or clears
// the beam (ToggleBeamColor), any other note toggles its own selection
// (ToggleNoteColor).
void SelectWithArrow(LessonFrame& frm, int Index, int objIndex);

// A grouping box ticked or unticked (lessons that group with boxes): a
// ticked box over a beamed note enables Tuplet; otherwise Tuplet is disabled
// and the first ticked box's staff keeps its boxes enabled, all others are
// disabled (every box when none is ticked).
void chkGroup_Click(LessonFrame& frm, int Index);

// Connects the boxes' click.
void WireBeamSelection(LessonFrame& frm);

}  // namespace tq
