#pragma once
// Picking up, dragging, dropping and erasing the symbols and tiles of the
// lesson frame.
namespace tq {

class Control;
class ControlArrayBase;
class LessonFrame;
class Line;

// A press on an element: outside the erase mode it picks the element up (the
// grab point is kept in whole twips); in the erase mode it removes it, and
// the mode ends when nothing of its column is left or when a template was
// pressed.
void SymbolMouseDown(LessonFrame& frm, int index, double x, double y, ControlArrayBase& objCtl, int nCtlType);

// A press that only erases: nothing outside the erase mode.
void EraseSymbol(LessonFrame& frm, int index, ControlArrayBase& objCtl, int nCtlType);

// Whether any element 1.. the array's highest index is flagged in the column.
bool AnyInUse(const ControlArrayBase& arr, int column);

// Draws the selection rectangle 30 twips around a control.
void FrameControl(LessonFrame& frm, Control& objCtl);
// Whether the selection rectangle stands around the control, as
// FrameControl drew it, on its left and right (a phrase mark arched since
// keeps its sides).
bool IsFramed(const LessonFrame& frm, const Control& objCtl);

// A tile dropped on an answer line that already holds one takes its place:
// the tile standing there goes where the dropped one was picked up, so each
// line shows one tile, and the tile it shows is the one graded.

// Remembers where a tile stands as a drag of it starts.
void NoteTilePickUp(const Control& tile);
// Where the tile of the drag under way was picked up; false when no drag of
// `tile` is under way.
bool TilePickUpPlace(const Control& tile, double& left, double& top);
// The drag is over.
void ForgetTilePickUp();
// Element `index` of `tiles` has just been put on answer line `line`: the
// other shown tiles of the array in use in `column` (every shown element for
// column 0) that stand on that line beside it (their left edge along the
// line, their heights overlapping its) go where it was picked up, and it
// comes to the front of them.
void TakeLinePlace(ControlArrayBase& tiles, int index, int column, const Line& line);

}  // namespace tq

namespace tq {

class Staff;
class Clef;
class Accidental;
class Metre;
template <class T>
class ControlArray;

// Whether the student may pick up, drag and drop the clef with this index:
// the given clefs of the transposition lessons stay where they are.
bool StudentMovesClef(const LessonFrame& frm, int index);

// The clefs of the clef lessons: a press picks up the staff's clef in use,
// a release puts it back on the 75-twip grid and on its staff.
void ClefMouseDown(LessonFrame& frm, int index, double x, double y, ControlArray<Staff>& objStaff,
                   ControlArray<tq::Clef>& objClef);
void ClefDrop(LessonFrame& frm, int index, double x, double y, ControlArray<Staff>& objStaff,
              ControlArray<tq::Clef>& objClef);

// The key-signature accidentals: a press picks up (or erases) the staff's
// last accidental in use and the time signature follows the key signature; a
// release snaps it back into its staff's slots.
void KeySignMouseDown(LessonFrame& frm, int index, double x, double y, ControlArray<Staff>& objStaff,
                      ControlArray<Accidental>& objKeySign);
void KeySignDrop(LessonFrame& frm, int index, double x, double y, ControlArray<Staff>& objStaff,
                 ControlArray<Accidental>& objKeySign, int nOffset);

// Puts a staff's time signature right of its key signature
// (PlaceTimeSignatureOn).
void PlaceTimeSignature(LessonFrame& frm, int nStaffIndex, ControlArray<Staff>& objStaff, ControlArray<Metre>& objMeter,
                        ControlArray<Accidental>& objKeySign);

// Mouse handlers of the clefs, the bar lines and the final bar line.
void ClefSymbol_MouseDown(LessonFrame& frm, int index, double x, double y);
void ClefSymbol_MouseMove(LessonFrame& frm, int index, double x, double y);
void ClefSymbol_MouseUp(LessonFrame& frm, int index, double x, double y);
void Bar_MouseDown(LessonFrame& frm, int index, double x, double y);
void Bar_MouseMove(LessonFrame& frm, int index, double x, double y);
void BarFine_MouseDown(LessonFrame& frm);
void BarFine_MouseUp(LessonFrame& frm);

// Connects those handlers.
void WireSymbolDragging(LessonFrame& frm);

}  // namespace tq
