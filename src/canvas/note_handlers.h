#pragma once
// The mouse on the notes of the lesson frame. A press on a note of
// NoteSymbol does what the lesson's row of the press table says: pick the
// note up or erase it, apply the pressed tool, stack a chord or interval
// note, write an accidental, add a phrase mark, a key-signature sign or a bar
// line, dot a rest, or select notes with the Arrow. A move drags a picked-up
// note along the step grid; a release snaps it onto a letter tile or
// re-spaces its staff. The second note array (NoteSymbol2) holds the
// answers of the tone lessons and of the note-value boxes, and the given
// notes of the interval lessons that write on a given note. A lesson without
// a row ignores the mouse on its notes.
#include "canvas/note_tools.h"

namespace tq {

class LessonFrame;

// The options with which the note press of `lesson` applies the tools (the
// numerals, slurs, gap closing, beams and dots the lesson allows).
NoteToolOptions NoteToolOptionsFor(LessonFrame& frm, int lesson);

// The pointer resting at (X, Y) inside note `Index`: where a press there
// would add a note (beside the heads, or in the cadence lessons a chord
// note, a note on the staff under the pointer, or a note joining a chord),
// frm.NotePreview shows it where the press will put it; else it is hidden.
void ShowNotePressPreview(LessonFrame& frm, int Index, double X, double Y);

// Where presses on a note start phrase marks: a press at (X, Y) inside
// `pressed` (a phrase mark whose curve crosses a head) that lands on a note's
// head starts a mark from that note, as a press on the head itself does.
// True when it did; false leaves the press to the control pressed.
bool PhraseMarkFromHeadUnder(LessonFrame& frm, const Control& pressed, double X, double Y);

// With an accidental tool in force, in a lesson whose press on a head writes
// the sign into that note: a press at (frameX, frameY) of the lesson frame on
// a written note's head, or where its sign stands or would stand before it,
// is a press on that head (canvas/head_zones.h). In the interval lessons a
// press aimed so at a given note writes nothing and is taken. False,
// touching nothing, where no note is aimed at.
bool PressSignOntoNote(LessonFrame& frm, double frameX, double frameY);

void NoteSymbol_MouseDown(LessonFrame& frm, int Index, double X, double Y);
void NoteSymbol_MouseMove(LessonFrame& frm, int Index, double X, double Y);
void NoteSymbol_MouseUp(LessonFrame& frm, int Index, double X, double Y);

void NoteSymbol2_MouseDown(LessonFrame& frm, int Index, double X, double Y);
void NoteSymbol2_MouseMove(LessonFrame& frm, int Index, double X, double Y);
void NoteSymbol2_MouseUp(LessonFrame& frm, int Index, double X, double Y);

// Connects those handlers and the grouping boxes' click.
void WireNoteHandlers(LessonFrame& frm);

}  // namespace tq
