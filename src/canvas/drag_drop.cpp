#include "canvas/drag_drop.h"

#include "common/state.h"
#include "platform/control_array.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"

namespace tq {

bool AnyInUse(const ControlArrayBase& arr, int column) {
    const int last = std::min(arr.UBound(), SymbolTable::kRows - 1);
    for (int i = 1; i <= last; ++i)
        if (g.SymbolInUse(i, column)) return true;
    return false;
}

void SymbolMouseDown(frmTonquill& frm, int index, double x, double y, ControlArrayBase& objCtl, int nCtlType) {
    if (!frm.EraserMode()) {
        g.fMouseIsDown = true;
        frm.nGrabX = RoundHalfEven(x);
        frm.nGrabY = RoundHalfEven(y);
        return;
    }
    if (index > 0 && index < SymbolTable::kRows) {
        objCtl.Unload(index);
        g.SymbolInUse(index, nCtlType) = false;
        if (AnyInUse(objCtl, nCtlType)) return;
    }
    frm.SetMousePointer(frmTonquill::kPointerDefault);
    frm.SetFramePointer(frmTonquill::kPointerDefault);
}

void EraseSymbol(frmTonquill& frm, int index, ControlArrayBase& objCtl, int nCtlType) {
    if (!frm.EraserMode()) return;
    if (index <= 0 || index >= SymbolTable::kRows) {
        frm.SetMousePointer(frmTonquill::kPointerDefault);
    } else {
        objCtl.Unload(index);
        g.SymbolInUse(index, nCtlType) = false;
        if (!AnyInUse(objCtl, nCtlType)) frm.SetMousePointer(frmTonquill::kPointerDefault);
    }
    frm.SetFramePointer(frm.MousePointer());
}

void FrameControl(frmTonquill& frm, Control& objCtl) {
    Shape& r = frm.shpRect(0);
    r.Left = objCtl.Left - 30;
    r.Top = objCtl.Top - 30;
    r.Width = objCtl.Width + 60;
    r.Height = objCtl.Height + 60;
    r.Visible = true;
    r.ZOrder(0);
    objCtl.ZOrder(0);
}

}  // namespace tq
