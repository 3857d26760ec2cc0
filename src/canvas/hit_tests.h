#pragma once
// Hit tests of the lesson frame: a strict point-in-rectangle test, the first
// element of an array (the staves) under a point, the symbol a press means
// where symbols' boxes overlap, and how far right a bar line may stand among
// the notes. All positions are twips of the lesson frame.
#include <QPointF>
#include <functional>
#include <vector>

#include "platform/control.h"
#include "platform/control_array.h"
#include "symbols/staff.h"

namespace tq {

struct HitRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct HitPoint {
    int X = 0, Y = 0;
};

// True exactly when the point lies inside the rectangle; a point on an edge
// is outside, so an empty rectangle holds no point.
bool PointInRect(const HitRect& rc, const HitPoint& pt);

// The first element 1..UBound of objArray whose box holds the point (X, Y)
// given inside objBase (a mouse event's position on objBase); 0 when none.
// The bottom 200 twips of each element do not count: a press just above a
// staff below must not land on the staff above. Positions are taken in whole
// twips, halves to even. Elements that are not loaded are passed over.
int HitTestArray(double X, double Y, const Control& objBase, const ControlArrayBase& objArray);

// The staff a press at (X, Y) inside objBase lands on: of the staves whose
// box holds the point as HitTestArray tests it, the one whose middle line is
// nearest (where staves stand close, a press just above one staff's top
// line lies in the box of the staff above too), a staff that takes notes
// (Staff::PressReach) first; past their boxes, StaffReaching's; only then a
// staff that takes no notes, whose box would otherwise take a press from
// the reach of one that does.
int HitTestStaves(double X, double Y, const Control& objBase, const ControlArray<Staff>& staves);
// The shown staff whose press reach holds the point (x, y twips of the
// lesson frame), the one whose middle line is nearest when two do; 0 when
// none does.
int StaffReaching(const ControlArray<Staff>& staves, double x, double y);
// Whether height y (twips of the lesson frame) lies within `legerLines`
// leger lines of the staff, above or below, as a press reach of that many
// leger lines counts them (a space past the last).
bool WithinLegerLinesOf(const Staff& staff, double y, int legerLines);

// A symbol a press may mean: its control, whether it draws at a point of the
// frame (its ink, a hollow head's inside included), where else a press
// without ink under it still means the symbol (a note's column, above and
// below its head; a tile's own box; none when null), whether the box on top
// keeps such a press (a note's column does; a tile's box does not), and its
// centre (a note's head, a tile's text), from which presses on two inks are
// parted.
struct PressCandidate {
    const Control* control = nullptr;
    std::function<bool(QPointF)> inkAt;
    std::function<bool(QPointF)> reachAt;
    QPointF centre;
    bool reachKeepsPress = false;
};

// The symbol a press at `point` means, where the window system gave it to
// candidates[pressed] (the topmost box there). A symbol's box often reaches
// over its neighbours (a note's column, the signs left of its head, a
// name's tile), so the box on top says little: of the shown candidates
// whose box holds the pointer's pixel, the press goes to the one whose ink
// is under the pointer; where several draw there, to the one whose centre
// is nearest the point. Where none draws there, `pressed` when its reach
// holds the point and keeps presses there, else the nearest of those whose
// reach holds it; failing that, `pressed`. -1 when no candidate's box holds
// the point and none was pressed.
int SymbolPressedAt(const std::vector<PressCandidate>& candidates, QPointF point, int pressed);

// Where objRef's Left falls among the elements of objArray, in index order
// (not by position): `after` is the first loaded element whose Left lies
// right of it (0 when none does), `before` the loaded element before that
// one, the template 0 before element 1 (with none to the right: the last
// loaded element).
struct ElementsAround {
    int before = 0;
    int after = 0;
};
ElementsAround ElementsAroundRef(const ControlArrayBase& objArray, const Control& objRef);

// The right edge less 30 twips of the element before the first element of
// objArray (in index order, not by position) whose Left lies right of
// objRef's Left; the template counts as the element before element 1. When
// no element lies to the right, or that edge comes to exactly 0, the right
// edge less 30 of the first staff, staves(1). Whole twips, halves to even.
// Elements that are not loaded are passed over; without a staff 1 the
// fallback is 0.
int RightLimitBefore(const ControlArrayBase& objArray, const Control& objRef, const ControlArrayBase& staves);

}  // namespace tq
