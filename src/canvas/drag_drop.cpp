#include "canvas/drag_drop.h"

#include "common/colors.h"
#include "common/state.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/screen.h"
#include "shell/grading.h"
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
    // Erase mode is over: the Eraser buttons show it.
    for (PaletteId p : {PaletteId::Notes, PaletteId::LetterNames, PaletteId::Accidentals}) ReleaseButton(frm, p, 1);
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

namespace {

// The staff a symbol belongs to: the one whose index its Tag spells.
Staff* StaffOf(ControlArray<Staff>& staves, const QString& tag) {
    bool ok = false;
    const int i = tag.toInt(&ok);
    return ok && staves.IsLoaded(i) ? &staves(i) : nullptr;
}

// The highest index flagged in the column whose element carries the tag.
template <class T>
int LastInUseWithTag(ControlArray<T>& arr, int column, const QString& tag) {
    for (int i = std::min(arr.UBound(), SymbolTable::kRows - 1); i >= 1; --i)
        if (g.SymbolInUse(i, column) && arr.IsLoaded(i) && arr(i).Tag.v() == tag) return i;
    return 0;
}

// Lessons whose clefs the student places and moves.
bool ClefLesson(int lesson) {
    return (lesson >= 17 && lesson <= 22) || (lesson >= 24 && lesson <= 34) || lesson == 36 || lesson == 44;
}

// Whether the clef with this index may be picked up: the given clefs of the
// transposition lessons stay where they are.
bool MovableClef(const frmTonquill& frm, int index) {
    if (ClefLesson(g.nLesson)) return true;
    if (g.nLesson >= 90 && g.nLesson <= 94) return index > 1;
    if (g.nLesson == 95) return index > frm.nGivenStaves;
    return false;
}

}  // namespace

void ClefMouseDown(frmTonquill& frm, int index, double x, double y, ControlArray<Staff>&, ControlArray<tq::Clef>& objClef) {
    if (!objClef.IsLoaded(index)) return;
    const int t = LastInUseWithTag(objClef, 3, objClef(index).Tag);
    if (t > 0) SymbolMouseDown(frm, t, x, y, objClef, 3);
}

void ClefDrop(frmTonquill&, int index, double, double y, ControlArray<Staff>& objStaff, ControlArray<tq::Clef>& objClef) {
    if (objClef.IsLoaded(index)) {
        tq::Clef& clef = objClef(index);
        clef.Top = 75.0 * Int((clef.Top + y + 15) / 75) - 780;
        if (Staff* staff = StaffOf(objStaff, clef.Tag)) {
            if (clef.Top < staff->Top - 500 || clef.Top > staff->Top + staff->Height - 1000) clef.Top = staff->Top + 200;
            int k = 0;
            for (int i = 1; i <= std::min(objClef.UBound(), SymbolTable::kRows - 1); ++i) {
                if (!g.SymbolInUse(i, 3) || !objClef.IsLoaded(i) || objClef(i).Tag.v() != clef.Tag.v()) continue;
                objClef(i).Left = staff->Left + 60 + 130 * k++;
            }
        }
    }
    g.fMouseIsDown = false;
}

void KeySignMouseDown(frmTonquill& frm, int index, double x, double y, ControlArray<Staff>& objStaff,
                      ControlArray<Accidental>& objKeySign) {
    if (!objKeySign.IsLoaded(index)) return;
    const QString tag = objKeySign(index).Tag;
    const int t = LastInUseWithTag(objKeySign, 1, tag);
    if (t > 0) {
        SymbolMouseDown(frm, t, x, y, objKeySign, 1);
        frm.SetFramePointer(frm.MousePointer());
    }
    PlaceTimeSignature(tag.toInt(), objStaff, frm.tmMeter, objKeySign);
}

void KeySignDrop(frmTonquill&, int index, double, double y, ControlArray<Staff>& objStaff,
                 ControlArray<Accidental>& objKeySign, int nOffset) {
    if (objKeySign.IsLoaded(index)) {
        Accidental& sign = objKeySign(index);
        sign.Top = 75.0 * Int((sign.Top + y + 15) / 75) - 275;
        if (Staff* staff = StaffOf(objStaff, sign.Tag)) {
            if (sign.Top < staff->Top || sign.Top > staff->Top + staff->Height) sign.Top = staff->Top + 200;
            for (int i = 1; i <= std::min(objKeySign.UBound(), SymbolTable::kRows - 1); ++i) {
                if (!g.SymbolInUse(i, 1) || !objKeySign.IsLoaded(i) || objKeySign(i).Tag.v() != sign.Tag.v()) continue;
                objKeySign(i).Left = staff->Left + 510 + 130 * objKeySign(i).RhythmicOffset + nOffset;
            }
        }
    }
    g.fMouseIsDown = false;
}

void PlaceTimeSignature(int nStaffIndex, ControlArray<Staff>& objStaff, ControlArray<Metre>& objMeter,
                        ControlArray<Accidental>& objKeySign) {
    if (!objStaff.IsLoaded(nStaffIndex)) return;
    const QString tag = QString::number(nStaffIndex);
    for (int m = 1; m <= std::min(objMeter.UBound(), SymbolTable::kRows - 1); ++m) {
        if (!g.SymbolInUse(m, 5) || !objMeter.IsLoaded(m) || objMeter(m).Tag.v() != tag) continue;
        int signs = 0;
        for (int i = 1; i <= std::min(objKeySign.UBound(), SymbolTable::kRows - 1); ++i)
            if (g.SymbolInUse(i, 1) && objKeySign.IsLoaded(i) && objKeySign(i).Tag.v() == tag) ++signs;
        objMeter(m).Left = objStaff(nStaffIndex).Left + 160 + 130 * signs;
        return;
    }
}

void ClefSymbol_MouseDown(frmTonquill& frm, int index, double x, double y) {
    if (MovableClef(frm, index)) ClefMouseDown(frm, index, x, y, frm.StaffLines, frm.ClefSymbol);
}

void ClefSymbol_MouseMove(frmTonquill& frm, int index, double x, double y) {
    if (!MovableClef(frm, index) || frm.EraserMode() || !g.fMouseIsDown || !frm.ClefSymbol.IsLoaded(index)) return;
    tq::Clef& clef = frm.ClefSymbol(index);
    clef.Left = clef.Left + x - frm.nGrabX;
    clef.Top = clef.Top + y - frm.nGrabY;
}

void ClefSymbol_MouseUp(frmTonquill& frm, int index, double x, double y) {
    if (MovableClef(frm, index)) ClefDrop(frm, index, x, y, frm.StaffLines, frm.ClefSymbol);
    // A clef dropped below the screen's bottom edge comes back up once.
    if (frm.ClefSymbol.IsLoaded(index)) {
        tq::Clef& clef = frm.ClefSymbol(index);
        if (clef.Top + clef.Height > ScreenSizeTwips().height()) clef.Top = clef.Top - 1000;
    }
}

void Bar_MouseDown(frmTonquill& frm, int index) {
    if (g.nLesson == 80) EraseSymbol(frm, index, frm.Bar, 1);
}

void BarFine_MouseDown(frmTonquill& frm) {
    if (g.nLesson < 1 || g.nLesson > 7) return;
    frm.BarFine->ForeColor = ActiveColor;
    EvaluateExercise(frm);
}

void BarFine_MouseUp(frmTonquill& frm) {
    if (g.nLesson >= 1 && g.nLesson <= 7) frm.BarFine->ForeColor = vbBlack;
}

void WireSymbolDragging(frmTonquill& frm) {
    frm.ClefSymbol.MouseDown = [&frm](int i, int, int, double x, double y) { ClefSymbol_MouseDown(frm, i, x, y); };
    frm.ClefSymbol.MouseMove = [&frm](int i, int, int, double x, double y) { ClefSymbol_MouseMove(frm, i, x, y); };
    frm.ClefSymbol.MouseUp = [&frm](int i, int, int, double x, double y) { ClefSymbol_MouseUp(frm, i, x, y); };
    frm.Bar.MouseDown = [&frm](int i, int, int, double, double) { Bar_MouseDown(frm, i); };
    frm.BarFine->onMouseDown = [&frm](int, int, double, double) { BarFine_MouseDown(frm); };
    frm.BarFine->onMouseUp = [&frm](int, int, double, double) { BarFine_MouseUp(frm); };
}

}  // namespace tq
