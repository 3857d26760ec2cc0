#pragma once
// Picking up, dragging, dropping and erasing the symbols and tiles of the
// lesson frame.
namespace tq {

class Control;
class ControlArrayBase;
class frmTonquill;

// A press on an element: outside the erase mode it picks the element up (the
// grab point is kept in whole twips); in the erase mode it removes it, and
// the mode ends when nothing of its column is left or when a template was
// pressed.
void SymbolMouseDown(frmTonquill& frm, int index, double x, double y, ControlArrayBase& objCtl, int nCtlType);

// A press that only erases: nothing outside the erase mode.
void EraseSymbol(frmTonquill& frm, int index, ControlArrayBase& objCtl, int nCtlType);

// Whether any element 1.. the array's highest index is flagged in the column.
bool AnyInUse(const ControlArrayBase& arr, int column);

// Draws the selection rectangle 30 twips around a control.
void FrameControl(frmTonquill& frm, Control& objCtl);

}  // namespace tq
