#pragma once
// The staves under the mouse: a press adds the symbol the lesson's staff-press
// row names (through the router, the whole-note tool, the
// bar-line tool or the rest tools); a move over a staff shows the leger-line
// previews; a move over the bare lesson frame hides them and keeps the
// frame's pointer in line with the tools.
#include "canvas/press_rules.h"

namespace tq {

class Control;
class LessonFrame;

// The first of the lesson's staff-press rows that names staff `index`; null
// when the lesson adds nothing on that staff.
const StaffPressRow* StaffPressRowFor(const LessonFrame& frm, int index);

// The staff press (X, Y in twips inside staff `Index`). Every press first
// clears the template note's hidden-flag setting.
void StaffLines_Click(LessonFrame& frm, int Index, double X, double Y);
// A press on a symbol that does not take it (X, Y in twips inside
// `pressed`) is a press on the staff under the pointer, as if the symbol
// were not there; nothing happens where no staff lies.
void PressStaffUnder(LessonFrame& frm, const Control& pressed, double X, double Y);
// Whether a press at (X, Y) in twips inside `pressed`, with the clef tool in
// force, is one for the staff under it: on a staff that writes its row's
// clef (on the segment before it), or on the clef the student wrote on the
// staff the press reaches. A symbol there lets such a press through.
bool ClefPressPassesThrough(LessonFrame& frm, const Control& pressed, double X, double Y);
// A written clef (element `index`) let go at (X, Y) in twips inside it with
// a clef tool in force: where a press at that point reaches the clef's own
// staff and would write a clef there if the staff had none, the clef
// becomes exactly the clef that press would write, the chosen tool's, where
// it would write it, and true is returned; otherwise nothing changes and
// false is returned. A press on the staff (through a symbol lying over the
// clef) does the same.
bool DropClefAsPressed(LessonFrame& frm, int index, double X, double Y);
// A written clef (element `index`) dropped without a clef tool: where its
// staff's row stands clefs on their lines, it moves onto the line nearest
// where it was dropped that its kind stands on.
void SettleDroppedClefOnItsLine(LessonFrame& frm, int index);
// The pointer moving over staff `Index`: the leger-line previews follow it
// as the lesson shows them. (What a press there writes is previewed from its
// plan: canvas/press_plan.h.)
void StaffLines_MouseMove(LessonFrame& frm, int Index, double X, double Y);
// The pointer moving over a control that lets presses through to the staff
// under it (X, Y in twips inside `over`): a move over that staff.
void MoveOverStaffUnder(LessonFrame& frm, const Control& over, double X, double Y);
// Takes the preview of the next press away (HidePressPlan): the pointer
// left the staves, or what it showed is no longer what a press there does.
void HideNotePreview(LessonFrame& frm);
// The pointer is where a press writes nothing (the bare frame, a written
// note's head, a tile, a sign, outside the frame): the note and clef
// previews go, and the leger-line previews go where the lesson hides them
// off the staves (outside the erase mode).
void HideStaffPreviews(LessonFrame& frm);
// The pointer moving over the lesson frame itself.
void fraLesson_MouseMove(LessonFrame& frm);

// Gives every loaded staff on which a press writes notes the reach of three
// leger lines each way (Staff::PressReach), so that a note written there can
// be pressed where it stands, also where the staff's box ends sooner.
void ReachStavesThatTakeNotes(LessonFrame& frm);

// Connects those handlers, and the frame's: a move over the bare frame, and
// the pointer leaving it, hide the previews.
void WireStaffPress(LessonFrame& frm);
// Over the controls of the frame whose presses write no note (tiles,
// numerals, slurs, time signatures, the given and second notes, answer
// lines, the final bar line), a move hides the previews before the
// control's own move runs. Wired after every other handler of those arrays.
void WirePreviewsOffTheStaves(LessonFrame& frm);

}  // namespace tq
