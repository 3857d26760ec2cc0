#pragma once
// The grouping check boxes (chkGroup) under notes, through which the student
// picks the notes that the beam and tuplet commands act on: laying them out
// again after a beam changed, finding the note under a box, and clearing the
// ticks.
#include <vector>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/note.h"

namespace tq {

class LessonFrame;

// A grouping box stands this far below its note.
inline constexpr double kBoxBelowNote = 2800;

// Unloads every box, then loads one box under each note in use of `objNote`
// that may start a group, from left to right (boxes 1, 2, ...): an eighth or
// shorter (value codes 3 to 7) with its flags shown, or the first note of a
// beam in use in column objIndex (the beam's Left is the note's stem and its
// Tag the note's). A box stands at the note's Left + nAdjust, at Top 3070;
// with nStaffIndex (above 0) only the notes of staves nStaffIndex ..
// nStaffIndex + nStaffsPerLine take part and the boxes stand 2650 twips below
// that staff's Top (none when the staff is not loaded).
void AddCheckBoxesToNotes(LessonFrame& frm, const ControlArray<tq::Note>& objNote, double nAdjust,
                          int nStaffIndex = 0, int objIndex = 3, int nStaffsPerLine = 20);

// Whether a note stands low enough on the frame (Top + 2800 above 3500) that
// its box need not stand exactly 2800 twips below it.
bool NoteLowOnFrame(const tq::Note& note);

// How a box finds its note: the first note in use, by index, whose Left is
// the box's Left less `offset`; with `nearBox` the note must also stand low
// on the frame (NoteLowOnFrame) or exactly 2800 twips above the box.
struct BoxRule {
    double offset = 0;
    bool nearBox = false;
};
// The index of the note under box `box`; 0 when there is none.
int NoteUnderBox(const CheckBox& box, const ControlArray<tq::Note>& objNote, const BoxRule& rule);

// The notes under the ticked boxes, in box order. The ticked boxes must form
// one run: a ticked box after an unticked one that followed the run's first
// note leaves `outOfOrder` set and the notes gathered so far. A ticked box
// over no note adds no note and neither starts nor ends the run.
struct TickedRun {
    bool outOfOrder = false;
    std::vector<int> notes;
};
TickedRun TickedNotes(const ControlArray<CheckBox>& objCheck, const ControlArray<tq::Note>& objNote,
                      const BoxRule& rule);

// Clears every box's tick, and with fEnable enables every box. A changed
// value reaches the boxes' click handler, as the student's tick does, so the
// handler sees the boxes without ticks once.
void ClearTicks(ControlArray<CheckBox>& objCheck, bool fEnable);

}  // namespace tq
