#pragma once
// Staff geometry: how a note's Top ties to its staff step, snapping a dragged
// note onto the step grid with its stem and leger lines, the letter of a step
// under a clef, the leger-line preview under the pointer, and the hit tests
// that find a note or a symbol of the same column.
//
// Positions are twips of the lesson frame. Staff steps count from 0 (a head
// on the bottom line), one per 75 twips upward (8 the top line), negative
// below the staff.
#include <QString>

#include "canvas/symbols_in_use.h"
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class LessonFrame;

// Reports the staff step of note `Index` of `objNote` on `objStaff`: the
// nearest whole number of steps between the note's Top and the bottom-line
// Top, halves to even. The bottom-line Top is the Top at which a note with
// the template's NoteTop has its head centre on the bottom line, in whole
// twips.
//
// While a symbol is being dragged (g.fMouseIsDown) and the eraser is not
// showing, it first moves the note by the pointer's offset from the grab
// point (X - nGrabX, Y - nGrabY) and snaps its Top onto the step grid: Top
// is floored to a multiple of 75 and moved by the grid's offset (the
// bottom-line Top Mod 75), so a step catches the 75 twips that begin that
// offset above its place. Beyond the staff it turns the stem toward the
// staff, clears ReverseLeger (the leger lines on the stem's side, toward the
// staff) and sets LegerLines and LineNote (the head on a leger line); a space
// note with leger lines stands 15 twips nearer the staff and still reports
// its own step. Above the staff the test also subtracts the grid's offset
// once more, so the top line counts as above the staff only when the offset
// is 0. Inside the staff the stem and LineNote stay as they are.
// Code that places a note sets fMouseIsDown with a zero grab point around the
// call to snap the note where it stands. Element `Index` must be loaded.
int NoteMouseMove(LessonFrame& frm, int Index, double X, double Y, ControlArray<Note>& objNote,
                  const Staff& objStaff);

// Snaps note `n` (of `objNote`, or a copy of its template) onto the step grid
// where it stands, as NoteMouseMove settles a note placed at a press, and
// reports its step.
int SettleNote(Note& n, const ControlArray<Note>& objNote, const Staff& objStaff);

// Turns a note's stem to `direction` (-1 up, 0 down) and keeps its leger
// lines where they stand, between the head and the staff: a note draws them
// on its stem's side of the head unless ReverseLeger, which a stem that
// actually turns inverts. Whatever the student does that turns a stem after
// the note was placed (the stem tools, a beam, a chord's layout) turns it
// here; placing a note beyond the staff sets stem and leger lines afresh.
void TurnStem(Note& n, int direction);

// The step of a staff's middle line.
inline constexpr int kMiddleLineStep = 4;
// The stem of a plain note on `step` of a five-line staff, in any clef: down
// (0) from the middle line up, up (-1) below it.
int StemAwayFromMiddleLine(int step);

// The height, in twips from the top edge of `objStaff`, of the line or space
// nearest to a press at height `nY`: where a pressed note, sign or clef
// goes, whichever way the pointer is off the line or space.
int NearestStepHeight(const Staff& objStaff, double nY);
// Whether that line or space is one a press writes on: on the staff, or
// within its press reach of leger lines, the space past the last one
// included (Staff::PressReach: three leger lines write, a fourth does not);
// any height of a staff without a reach.
bool StepWithinPressReach(const Staff& objStaff, double nY);

// The Top of a note at step `nStep`, counted from the note array's template
// `objCtl`, which stands at step 3 when the array fits its staff. Whole
// twips, halves to even.
int StepTop(const Control& objCtl, int nStep);

// The letter name ("C".."B") of the step of a C clef, treble or bass clef
// `objClef` on `objStaff`; "" outside steps -7..16 or for an unknown clef.
// A C clef is the tenor clef when it stands 570 twips above the staff's top
// line; in the lessons whose canvas rules say so (up to lesson 33), only when
// the instruction text also speaks of the tenor clef. The decision is left in
// frm.fTenorClef on every call, whatever the clef.
QString AdjustNoteToStaff(LessonFrame& frm, const tq::Clef& objClef, int nNote, const Staff& objStaff);

// Finishes a whole note put on the letter-name staff: lines it up with the
// letter tile it lies near (AlignNoteToLetter), snaps its Top down onto the
// grid through 1125 (step 0, the bottom line), gives it the leger lines of
// its step beyond the staff (turning its stem down above it) and, in the
// lessons that read letters from notes, writes the letter of its step into
// its Tag (treble or bass by the clef's kind; alto or tenor by
// frm.fTenorClef in the C-clef lesson).
void AdjustNoteToStaff1(LessonFrame& frm, const tq::Clef& objClef, Note& nNote, const ControlArrayBase& objLetter,
                        int nOffset);

// Moves a note to tile Left + nOffset when its Left lies strictly within 60
// twips of a tile's width, tiles 1.. in index order; a later tile is tested
// against the note's new Left, so the last match wins.
void AlignNoteToLetter(Note& objNote, const ControlArrayBase& objLetter, int nOffset);

// The letter name of note `nNoteIndex` of `objNote` on `objStaff` under
// `objClef`, snapping the note onto its step first (unless the eraser shows).
// It takes over the drag state: afterwards g.fMouseIsDown is false and the
// grab point is zero.
QString LetterFromNote(LessonFrame& frm, int nNoteIndex, ControlArray<Note>& objNote, const tq::Clef& objClef,
                       const Staff& objStaff);

// The leger-line preview for the pointer at (X, Y) inside `objStaff`: below
// or above the staff, elements 1.. of `objLeger` line up one staff space
// apart from the bottom or top line, centred near the pointer, and as many as
// the pointer's distance asks for are shown (all of them, at most 10, when it
// asks for more than there are). Over the staff every preview line is hidden.
void ShowLegerLines(double X, double Y, ControlArray<Line>& objLeger, const Staff& objStaff);

// The note whose head holds the point (X, Y) given inside note `Index`.
// Only notes flagged in use are tried, unless `fAnyNote`. Edges are outside;
// among overlapping heads the highest index wins. Without a hit `fFound` is
// false and the result is `Index` itself; an `Index` that is not loaded
// finds nothing.
int NoteHeadAt(int Index, const ControlArray<Note>& objNote, double X, double Y, bool& fFound,
               bool fAnyNote = false);

// As NoteHeadAt, but the note's whole height (Top .. Top + Height) counts
// over the head's width, and without a hit the result is 0.
int NoteAt(int Index, const ControlArray<Note>& objNote, double X, double Y, bool& fFound, bool fAnyNote = false);

// The first element of `objArray` with the same Tag (staff) and Left as
// `objCtl`, in use or not, `objCtl` itself included; 0 when there is none.
int FindSameColumn(const Control& objCtl, const ControlArrayBase& objArray);

}  // namespace tq
