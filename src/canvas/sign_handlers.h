#pragma once
// The mouse on key-signature signs, phrase marks and time signatures: a sign
// is picked up (or erased), dragged and dropped back into its staff's key
// signature; lesson 51's phrase marks stretch from their right end and snap
// to the notes; slurs and time signatures are erased in the erase mode. The
// given signs and time signatures of the transposition lessons never move.
#include <QPointF>

namespace tq {

class LessonFrame;

void KeySign_MouseDown(LessonFrame& frm, int Index, double X, double Y);
void KeySign_MouseMove(LessonFrame& frm, int Index, double X, double Y);
void KeySign_MouseUp(LessonFrame& frm, int Index, double X, double Y);

void PhraseMark_MouseDown(LessonFrame& frm, int Index, double X, double Y);
void PhraseMark_MouseMove(LessonFrame& frm, int Index, double X, double Y);
void PhraseMark_MouseUp(LessonFrame& frm, int Index, double X, double Y);

// A mark's box ends a pixel past its curve's right end, so a press just
// beside that end lands on the note under it. Where a mark stretches, such
// a press (a point of the lesson frame) is one on the mark, and its moves
// and release stretch the mark; false when no mark's end lies near.
bool PressPhraseMarkEndNear(LessonFrame& frm, QPointF point);
// The move or the release of a press PressPhraseMarkEndNear passed to a
// mark; false when it passed none.
bool MoveTakenPhraseMark(LessonFrame& frm, QPointF point);
bool ReleaseTakenPhraseMark(LessonFrame& frm, QPointF point);

// A time signature pressed: erased in the erase mode where the lesson lets
// the student's be; with Sharp or Flat, a press on the staff under it.
void tmMeter_MouseDown(LessonFrame& frm, int Index, double X, double Y);

// Connects those handlers.
void WireSignHandlers(LessonFrame& frm);

}  // namespace tq
