#include "canvas/hit_tests.h"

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
