#pragma once
// The mouse behaviour of the text tiles of the lesson frame: erase in the
// erase mode, drag, drop onto an answer line, and the choice clicks that tell
// a palette which row or column to fill next.
namespace tq {

class LessonFrame;
class Label;
class Line;
template <class T>
class ControlArray;

// Drops tile `index` on the first answer line under the pointer: Left = X1 +
// offset, Top on the 15-twip grid at least 15 twips above the line. The line
// that took it; null when none did.
const Line* SnapLabelToLine(LessonFrame& frm, int index, double x, ControlArray<Label>& objLabel, ControlArray<Line>& objLine,
                     int nOffset);

// The handlers of the five tile arrays.
void lblLetter_MouseDown(LessonFrame& frm, int index, double x, double y);
void lblAs_MouseDown(LessonFrame& frm, int index, double x, double y);
void lblMusic_MouseDown(LessonFrame& frm, int index, double x, double y);
void lblPunc_MouseDown(LessonFrame& frm, int index, double x, double y);
void lblResult_MouseDown(LessonFrame& frm, int index, double x, double y);
void lblLetter_MouseMove(LessonFrame& frm, int index, double x, double y);
void lblAs_MouseMove(LessonFrame& frm, int index, double x, double y);
void lblMusic_MouseMove(LessonFrame& frm, int index, double x, double y);
void lblPunc_MouseMove(LessonFrame& frm, int index, double x, double y);
void lblResult_MouseMove(LessonFrame& frm, int index, double x, double y);
void lblLetter_MouseUp(LessonFrame& frm, int index, double x, double y);
void lblAs_MouseUp(LessonFrame& frm, int index, double x, double y);
void lblMusic_MouseUp(LessonFrame& frm, int index, double x, double y);
void lblPunc_MouseUp(LessonFrame& frm, int index, double x, double y);
void lblResult_MouseUp(LessonFrame& frm, int index, double x, double y);
void lblAs_Click(LessonFrame& frm, int index);
void lblMusic_Click(LessonFrame& frm, int index);
void lblPunc_Click(LessonFrame& frm, int index);

// Whether a press on label `index` of `labels` (one of the five tile
// arrays) does anything in the shown lesson: the label is picked up,
// erased, chosen or rewritten by a tool. Captions and item letters take no
// press.
bool LabelTakesPresses(LessonFrame& frm, const ControlArray<Label>& labels, int index);

// Connects the tile arrays' events to these handlers.
void WireLabelTiles(LessonFrame& frm);

}  // namespace tq
