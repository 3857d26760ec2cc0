#pragma once
// The words a press on a staff shows when it writes, changes and erases
// nothing, so that no press fails without saying why. A handler that
// refuses for a reason of its own says it with RefusePress; where none
// did, ReasonNothingIsWritten names what the tools in force leave out.
#include <QPointF>
#include <QString>

namespace tq {

class LessonFrame;

// Shows why the press just made writes nothing (the status line).
void RefusePress(LessonFrame& frm, const QString& why);

// The words of a press that would grow a chord past the notes it may hold.
QString ChordIsFull(int most);

// The words of a sign pressed on a given note, which keeps its own.
QString GivenNoteTakesNoSign();

// What the tools in force leave out where a press on a staff at `at`
// (twips of the lesson frame) changed nothing: no tool chosen, the Eraser
// on bare staff, a sign where no note stands, a note pressed into a full
// chord, a tool this staff does not take.
QString ReasonNothingIsWritten(LessonFrame& frm, QPointF at);

// What a press at `at` (twips of the lesson frame) that no staff's reach
// takes says: with a tool chosen, on the lines of a staff in a row the
// student writes on (its clef's or time signature's piece, a given melody),
// what the tool leaves out there, on the next leger line past a staff's
// reach, that symbols stand no further out, and level with a staff but
// beside its ends, that they stand between them (with the Eraser: that
// nothing is erased there); with no tool chosen, on a staff
// of a lesson whose staves take a time signature, what to choose; else
// nothing.
QString ReasonNothingIsWrittenOffTheStaves(LessonFrame& frm, QPointF at);

}  // namespace tq
