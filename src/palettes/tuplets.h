#pragma once
// Tuplet numbers: the Tuplet command puts a small italic number over the
// centre of a beam (TupletCentre), or takes it away when the beam has one.
// The number is the group's length counted in its shortest note (the notes
// of the beam's own staff), halved when that is even (three equal notes "3",
// four "2", six "3"), rounded half to even. Numbers are lblAs tiles in use in
// column 1, copies of lblAs(0) in 8 points, italic, not bold (the template
// itself keeps its look); each stands over its own beam (PlaceTupletNumber).
// No message is shown; with every index in use no number is added.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/beam_music.h"
#include "symbols/note.h"

namespace tq {

class LessonFrame;

// The grouping lessons: the beam (column 3) holding the note under the first
// ticked box that has one. When there is such a note every tick is cleared;
// then the beam's number is added or removed.
void AddTuplet(const ControlArrayBase& objStaff, ControlArray<CheckBox>& objCheck, ControlArray<BeamMusic>& objBeam,
               ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel);

// The Arrow's lessons: the beam in column objIndex that starts at the
// leftmost note coloured SelectColor, on that note's staff, gets or loses
// its number; then the selection is cleared (every note and beam black,
// Tuplet disabled), also when no beam starts there.
void Tuplit(LessonFrame& frm, const ControlArrayBase& objStaff, ControlArray<BeamMusic>& objBeam,
            ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel, int objIndex = 3);

}  // namespace tq
