#include "canvas/drag_drop.h"

#include <algorithm>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/canvas_rules.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/control_array.h"
#include "platform/dry_run.h"
#include "platform/numeric.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "symbols/accidental.h"

namespace tq {

bool AnyInUse(const ControlArrayBase& arr, int column) { return !InUseIndexes(arr, column).empty(); }

void SymbolMouseDown(LessonFrame& frm, int index, double x, double y, ControlArrayBase& objCtl, int nCtlType) {
    if (!frm.EraserMode()) {
        g.fMouseIsDown = true;
        frm.nGrabX = RoundHalfEven(x);
        frm.nGrabY = RoundHalfEven(y);
        return;
    }
    if (index > 0 && index <= kMaxSymbolIndex) {
        objCtl.Unload(index);
        g.SymbolInUse(index, nCtlType) = false;
        if (AnyInUse(objCtl, nCtlType)) return;
    }
    frm.SetMousePointer(LessonFrame::kPointerDefault);
    frm.SetFramePointer(LessonFrame::kPointerDefault);
    // Erase mode is over: the Eraser buttons show it.
    for (PaletteId p : {PaletteId::Notes, PaletteId::LetterNames, PaletteId::Accidentals}) ReleaseButton(frm, p, 1);
}

void EraseSymbol(LessonFrame& frm, int index, ControlArrayBase& objCtl, int nCtlType) {
    if (!frm.EraserMode()) return;
    if (index <= 0 || index > kMaxSymbolIndex) {
        frm.SetMousePointer(LessonFrame::kPointerDefault);
    } else {
        objCtl.Unload(index);
        g.SymbolInUse(index, nCtlType) = false;
        if (!AnyInUse(objCtl, nCtlType)) frm.SetMousePointer(LessonFrame::kPointerDefault);
    }
    frm.SetFramePointer(frm.MousePointer());
}

void FrameControl(LessonFrame& frm, Control& objCtl) {
    Shape& r = frm.shpRect(0);
    r.Left = objCtl.Left - 30;
    r.Top = objCtl.Top - 30;
    r.Width = objCtl.Width + 60;
    r.Height = objCtl.Height + 60;
    r.Visible = true;
    r.ZOrder(0);
    objCtl.ZOrder(0);
}

bool IsFramed(const LessonFrame& frm, const Control& objCtl) {
    const Shape& r = frm.shpRect(0);
    return r.Visible && r.Left == objCtl.Left - 30 && r.Width == objCtl.Width + 60;
}

namespace {

// Where the tile of the drag under way was picked up. The tile is compared,
// never read: it may be unloaded before the drag ends.
struct TilePickUp {
    const Control* tile = nullptr;
    double left = 0, top = 0;
};
TilePickUp gTilePickUp;

// Whether `other` stands on `line` beside `tile`, which was just put there:
// its left edge along the line (a palette may put a tile up to a pixel
// before the line's start, on the pixel grid), and the two boxes
// overlapping in height.
bool StandsOnLineBeside(const Control& other, const Control& tile, const Line& line) {
    return other.Left > line.X1 - kTwipsPerPixel && other.Left < line.X2 && other.Top < tile.Top + tile.Height &&
           tile.Top < other.Top + other.Height;
}

}  // namespace

void NoteTilePickUp(const Control& tile) {
    DryRun::Keep(gTilePickUp);
    gTilePickUp = {&tile, tile.Left, tile.Top};
}

bool TilePickUpPlace(const Control& tile, double& left, double& top) {
    if (gTilePickUp.tile != &tile) return false;
    left = gTilePickUp.left;
    top = gTilePickUp.top;
    return true;
}

void ForgetTilePickUp() {
    DryRun::Keep(gTilePickUp);
    gTilePickUp = {};
}

void TakeLinePlace(ControlArrayBase& tiles, int index, int column, const Line& line) {
    if (index < 1 || !tiles.IsLoaded(index)) return;
    Control& tile = tiles.Element(index);
    double homeLeft = 0, homeTop = 0;
    // Without a pick-up (a release with no drag) nothing has a place to go.
    const bool home = TilePickUpPlace(tile, homeLeft, homeTop);
    std::vector<int> beside;
    const int last = std::min(tiles.UBound(), kMaxSymbolIndex);
    for (int i = 1; i <= last && home; ++i) {
        if (i == index || !tiles.IsLoaded(i) || (column > 0 && !g.SymbolInUse(i, column))) continue;
        const Control& other = tiles.Element(i);
        if (other.Visible && StandsOnLineBeside(other, tile, line)) beside.push_back(i);
    }
    // Tiles that stood one on another there keep their order, in front.
    beside = FrontFirst(tiles, beside);
    for (auto i = beside.rbegin(); i != beside.rend(); ++i) {
        Control& other = tiles.Element(*i);
        other.Left = homeLeft;
        other.Top = homeTop;
        other.ZOrder(0);
    }
    tile.ZOrder(0);
}

namespace {

// The staff a symbol belongs to: the one whose index its Tag spells.
Staff* StaffTagged(ControlArray<Staff>& staves, const QString& tag) {
    bool ok = false;
    const int i = tag.toInt(&ok);
    return ok && staves.IsLoaded(i) ? &staves(i) : nullptr;
}

// The highest index flagged in the column whose element carries the tag.
template <class T>
int LastInUseWithTag(ControlArray<T>& arr, int column, const QString& tag) {
    const std::vector<int> inUse = InUseIndexes(arr, column);
    for (auto i = inUse.rbegin(); i != inUse.rend(); ++i)
        if (arr.IsLoaded(*i) && arr(*i).Tag.v() == tag) return *i;
    return 0;
}

}  // namespace

bool StudentMovesClef(const LessonFrame& frm, int index) {
    switch (CurrentCanvasRules().clefs) {
    case ClefDrag::None: return false;
    case ClefDrag::All: return true;
    case ClefDrag::AllButFirst: return index > 1;
    case ClefDrag::AllButGiven: return index > frm.nGivenStaves;
    }
    return false;
}

void ClefMouseDown(LessonFrame& frm, int index, double x, double y, ControlArray<Staff>&, ControlArray<tq::Clef>& objClef) {
    if (!objClef.IsLoaded(index)) return;
    const int t = LastInUseWithTag(objClef, kClefColumn, objClef(index).Tag);
    if (t > 0) SymbolMouseDown(frm, t, x, y, objClef, kClefColumn);
}

void ClefDrop(LessonFrame&, int index, double, double y, ControlArray<Staff>& objStaff, ControlArray<tq::Clef>& objClef) {
    if (objClef.IsLoaded(index)) {
        tq::Clef& clef = objClef(index);
        clef.Top = 75.0 * Int((clef.Top + y + 15) / 75) - 780;
        if (Staff* staff = StaffTagged(objStaff, clef.Tag)) {
            if (clef.Top < staff->Top - 500 || clef.Top > staff->Top + staff->Height - 1000) clef.Top = staff->Top + 200;
            int k = 0;
            for (tq::Clef* c : OnStaff(objClef, kClefColumn, clef.Tag)) c->Left = staff->Left + 60 + 130 * k++;
        }
    }
    g.fMouseIsDown = false;
}

void KeySignMouseDown(LessonFrame& frm, int index, double x, double y, ControlArray<Staff>& objStaff,
                      ControlArray<Accidental>& objKeySign) {
    if (!objKeySign.IsLoaded(index)) return;
    const QString tag = objKeySign(index).Tag;
    const int t = LastInUseWithTag(objKeySign, kKeySignColumn, tag);
    if (t > 0) {
        SymbolMouseDown(frm, t, x, y, objKeySign, kKeySignColumn);
        frm.SetFramePointer(frm.MousePointer());
    }
    PlaceTimeSignature(frm, tag.toInt(), objStaff, frm.tmMeter, objKeySign);
}

void KeySignDrop(LessonFrame& frm, int index, double, double y, ControlArray<Staff>& objStaff,
                 ControlArray<Accidental>& objKeySign, int nOffset) {
    if (objKeySign.IsLoaded(index)) {
        Accidental& sign = objKeySign(index);
        sign.Top = 75.0 * Int((sign.Top + y + 15) / 75) - 275;
        if (Staff* staff = StaffTagged(objStaff, sign.Tag)) {
            if (sign.Top < staff->Top || sign.Top > staff->Top + staff->Height) sign.Top = staff->Top + 200;
            for (Accidental* a : OnStaff(objKeySign, kKeySignColumn, sign.Tag))
                a->Left = KeySignLeft(frm, *staff, *a, nOffset, a->RhythmicOffset);
        }
    }
    g.fMouseIsDown = false;
}

void PlaceTimeSignature(LessonFrame& frm, int nStaffIndex, ControlArray<Staff>& objStaff, ControlArray<Metre>& objMeter,
                        ControlArray<Accidental>& objKeySign) {
    if (!objStaff.IsLoaded(nStaffIndex)) return;
    const QString tag = QString::number(nStaffIndex);
    const std::vector<Metre*> meters = OnStaff(objMeter, kMetreColumn, tag);
    if (meters.empty()) return;
    PlaceTimeSignatureOn(frm, *meters.front(), objStaff(nStaffIndex), OnStaff(objKeySign, kKeySignColumn, tag));
}

void ClefSymbol_MouseDown(LessonFrame& frm, int index, double x, double y) {
    if (StudentMovesClef(frm, index))
        ClefMouseDown(frm, index, x, y, frm.StaffLines, frm.ClefSymbol);
    else if (frm.ClefSymbol.IsLoaded(index))
        // A given clef is part of its staff: the room its control takes
        // beside the drawn clef is where the key signature is written.
        PressStaffUnder(frm, frm.ClefSymbol(index), x, y);
}

void ClefSymbol_MouseMove(LessonFrame& frm, int index, double x, double y) {
    // Over a given clef the pointer is over the staff under it, which shows
    // what a press there writes.
    if (!StudentMovesClef(frm, index) && frm.ClefSymbol.IsLoaded(index)) {
        MoveOverStaffUnder(frm, frm.ClefSymbol(index), x, y);
        return;
    }
    HideStaffPreviews(frm);
    if (!StudentMovesClef(frm, index) || frm.EraserMode() || !g.fMouseIsDown || !frm.ClefSymbol.IsLoaded(index)) return;
    tq::Clef& clef = frm.ClefSymbol(index);
    clef.Left = clef.Left + x - frm.nGrabX;
    clef.Top = clef.Top + y - frm.nGrabY;
}

void ClefSymbol_MouseUp(LessonFrame& frm, int index, double x, double y) {
    if (StudentMovesClef(frm, index)) {
        // The drop grid is the frame's, not the staff's: with a clef tool the
        // student aims at a line or space, so the clef lands where a press
        // there on the bare staff would write it.
        if (DropClefAsPressed(frm, index, x, y)) {
            g.fMouseIsDown = false;
        } else {
            ClefDrop(frm, index, x, y, frm.StaffLines, frm.ClefSymbol);
            SettleDroppedClefOnItsLine(frm, index);
        }
    }
    // A clef dropped below the screen's bottom edge comes back up once.
    if (frm.ClefSymbol.IsLoaded(index)) {
        tq::Clef& clef = frm.ClefSymbol(index);
        if (clef.Top + clef.Height > ScreenSizeTwips().height()) clef.Top = clef.Top - 1000;
    }
}

void Bar_MouseDown(LessonFrame& frm, int index, double x, double y) {
    if (CurrentCanvasRules().barsErased)
        EraseSymbol(frm, index, frm.Bar, kBarColumn);
    else if (frm.Bar.IsLoaded(index))
        // A bar line's control reaches into the bar after it, where the
        // first sign of that bar's key signature is written.
        PressStaffUnder(frm, frm.Bar(index), x, y);
}

void Bar_MouseMove(LessonFrame& frm, int index, double x, double y) {
    if (!CurrentCanvasRules().barsErased && frm.Bar.IsLoaded(index))
        MoveOverStaffUnder(frm, frm.Bar(index), x, y);
}

void BarFine_MouseDown(LessonFrame& frm) {
    if (!CurrentCanvasRules().finalBarGrades) return;
    frm.BarFine->ForeColor = ActiveColor;
    frm.GradeFinishedAnswer();
}

void BarFine_MouseUp(LessonFrame& frm) {
    if (CurrentCanvasRules().finalBarGrades) frm.BarFine->ForeColor = vbBlack;
}

void WireSymbolDragging(LessonFrame& frm) {
    frm.ClefSymbol.MouseDown = [&frm](int i, int, int, double x, double y) { ClefSymbol_MouseDown(frm, i, x, y); };
    frm.ClefSymbol.MouseMove = [&frm](int i, int, int, double x, double y) { ClefSymbol_MouseMove(frm, i, x, y); };
    frm.ClefSymbol.MouseUp = [&frm](int i, int, int, double x, double y) { ClefSymbol_MouseUp(frm, i, x, y); };
    frm.Bar.MouseDown = [&frm](int i, int, int, double x, double y) { Bar_MouseDown(frm, i, x, y); };
    frm.Bar.MouseMove = [&frm](int i, int, int, double x, double y) { Bar_MouseMove(frm, i, x, y); };
    frm.BarFine->onMouseDown = [&frm](int, int, double, double) { BarFine_MouseDown(frm); };
    frm.BarFine->onMouseUp = [&frm](int, int, double, double) { BarFine_MouseUp(frm); };
}

}  // namespace tq
