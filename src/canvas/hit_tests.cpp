#include "canvas/hit_tests.h"

#include <cmath>

#include "platform/numeric.h"

namespace tq {

bool PointInRect(const HitRect& rc, const HitPoint& pt) {
    return rc.Left < pt.X && pt.X < rc.Right && rc.Top < pt.Y && pt.Y < rc.Bottom;
}

int HitTestArray(double X, double Y, const Control& objBase, const ControlArrayBase& objArray) {
    // The event position is a whole twip first; the sum with the control's
    // (possibly fractional) place is rounded again.
    const HitPoint pt{RoundHalfEven(RoundHalfEven(X) + objBase.Left.v()),
                      RoundHalfEven(RoundHalfEven(Y) + objBase.Top.v())};
    for (int i = 1; i <= objArray.UBound(); ++i) {
        if (!objArray.IsLoaded(i)) continue;
        const Control& e = objArray.Element(i);
        const HitRect rc{RoundHalfEven(e.Left.v()), RoundHalfEven(e.Top.v()), RoundHalfEven(e.Left.v() + e.Width.v()),
                         RoundHalfEven(e.Top.v() + e.Height.v() - 200)};
        if (PointInRect(rc, pt)) return i;
    }
    return 0;
}

int HitTestStaves(double X, double Y, const Control& objBase, const ControlArray<Staff>& staves) {
    if (const int s = HitTestArray(X, Y, objBase, staves)) return s;
    return StaffReaching(staves, objBase.Left + X, objBase.Top + Y);
}

int StaffReaching(const ControlArray<Staff>& staves, double x, double y) {
    int nearest = 0;
    double distance = 0;
    for (int s = 1; s <= staves.UBound(); ++s) {
        if (!staves.IsLoaded(s)) continue;
        const Staff& staff = staves(s);
        if (!staff.Visible || staff.PressReach <= 0 || x < staff.Left || x >= staff.Left + staff.Width) continue;
        if (y < staff.Top + staff.ReachAbove() || y >= staff.Top + staff.ReachBelow()) continue;
        const double middle = staff.Top + 15.0 * (staff.LineTop + (staff.LineCount - 1) * staff.LineSpace / 2.0);
        if (nearest == 0 || std::abs(y - middle) < distance) {
            nearest = s;
            distance = std::abs(y - middle);
        }
    }
    return nearest;
}

ElementsAround ElementsAroundRef(const ControlArrayBase& objArray, const Control& objRef) {
    int before = 0;  // the template stands before element 1
    for (int i = 1; i <= objArray.UBound(); ++i) {
        if (!objArray.IsLoaded(i)) continue;
        if (objArray.Element(i).Left.v() > objRef.Left.v()) return {before, i};
        before = i;
    }
    return {before, 0};
}

int RightLimitBefore(const ControlArrayBase& objArray, const Control& objRef, const ControlArrayBase& staves) {
    int limit = 0;
    const ElementsAround around = ElementsAroundRef(objArray, objRef);
    if (around.after != 0) {
        const Control& prev = objArray.Element(around.before);
        limit = RoundHalfEven(prev.Left.v() + prev.Width.v() - 30);
    }
    if (limit == 0 && staves.IsLoaded(1)) {
        const Control& staff = staves.Element(1);
        limit = RoundHalfEven(staff.Left.v() + staff.Width.v() - 30);
    }
    return limit;
}

}  // namespace tq
