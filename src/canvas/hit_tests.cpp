#include "canvas/hit_tests.h"

#include <algorithm>
#include <cmath>

#include "platform/numeric.h"
#include "platform/twips.h"

namespace tq {

bool PointInRect(const HitRect& rc, const HitPoint& pt) {
    return rc.Left < pt.X && pt.X < rc.Right && rc.Top < pt.Y && pt.Y < rc.Bottom;
}

int SymbolPressedAt(const std::vector<PressCandidate>& candidates, QPointF point, int pressed) {
    const QPoint pixel(TwipsToPixels(point.x()), TwipsToPixels(point.y()));
    std::vector<int> inked, reached;
    for (size_t k = 0; k < candidates.size(); ++k) {
        const PressCandidate& c = candidates[k];
        if (!c.control || !c.control->Visible || c.control->testAttribute(Qt::WA_TransparentForMouseEvents) ||
            !c.control->geometry().contains(pixel))
            continue;
        if (c.inkAt && c.inkAt(point))
            inked.push_back(static_cast<int>(k));
        else if (c.reachAt && c.reachAt(point))
            reached.push_back(static_cast<int>(k));
    }
    // Without ink under the pointer, the box on top keeps a press its own
    // reach holds (a note's column is tall, and may pass through a note of
    // the row above or below).
    if (inked.empty() && pressed >= 0 && candidates[static_cast<size_t>(pressed)].reachKeepsPress &&
        std::find(reached.begin(), reached.end(), pressed) != reached.end())
        return pressed;
    const std::vector<int>& among = inked.empty() ? reached : inked;
    if (among.empty()) return pressed;
    const auto distance = [&](int k) {
        const QPointF d = candidates[static_cast<size_t>(k)].centre - point;
        return std::hypot(d.x(), d.y());
    };
    int best = among.front();
    for (int k : among)
        if (distance(k) < distance(best) || (k == pressed && distance(k) <= distance(best))) best = k;
    return best;
}

namespace {

// The event position is a whole twip first; the sum with the control's
// (possibly fractional) place is rounded again.
HitPoint PointIn(double X, double Y, const Control& objBase) {
    return {RoundHalfEven(RoundHalfEven(X) + objBase.Left.v()), RoundHalfEven(RoundHalfEven(Y) + objBase.Top.v())};
}

bool BoxHolds(const Control& e, const HitPoint& pt) {
    const HitRect rc{RoundHalfEven(e.Left.v()), RoundHalfEven(e.Top.v()), RoundHalfEven(e.Left.v() + e.Width.v()),
                     RoundHalfEven(e.Top.v() + e.Height.v() - 200)};
    return PointInRect(rc, pt);
}

double MiddleLineY(const Staff& staff) {
    return staff.Top + PixelsToTwips(staff.LineTop + (staff.LineCount - 1) * staff.LineSpace / 2.0);
}

bool ReachHolds(const Staff& staff, double x, double y) {
    return staff.Visible && staff.PressReach > 0 && x >= staff.Left && x < staff.Left + staff.Width &&
           y >= staff.Top + staff.ReachAbove() && y < staff.Top + staff.ReachBelow();
}

// Of the loaded staves `holds` accepts, the one whose middle line is nearest
// y (the first of equals); 0 when it accepts none.
template <class Holds>
int NearestStaff(const ControlArray<Staff>& staves, double y, Holds holds) {
    int nearest = 0;
    double distance = 0;
    for (int s = 1; s <= staves.UBound(); ++s) {
        if (!staves.IsLoaded(s) || !holds(staves(s))) continue;
        const double d = std::abs(y - MiddleLineY(staves(s)));
        if (nearest == 0 || d < distance) {
            nearest = s;
            distance = d;
        }
    }
    return nearest;
}

}  // namespace

int HitTestArray(double X, double Y, const Control& objBase, const ControlArrayBase& objArray) {
    const HitPoint pt = PointIn(X, Y, objBase);
    for (int i = 1; i <= objArray.UBound(); ++i)
        if (objArray.IsLoaded(i) && BoxHolds(objArray.Element(i), pt)) return i;
    return 0;
}

int HitTestStaves(double X, double Y, const Control& objBase, const ControlArray<Staff>& staves) {
    const HitPoint pt = PointIn(X, Y, objBase);
    const double y = objBase.Top + Y;
    const auto notesStaffBox = [&](const Staff& staff) { return staff.PressReach > 0 && BoxHolds(staff, pt); };
    if (const int s = NearestStaff(staves, y, notesStaffBox)) return s;
    // A staff that takes notes keeps its reach: the box of a staff that
    // takes none (a given staff close above) does not take it from it.
    if (const int s = StaffReaching(staves, objBase.Left + X, y)) return s;
    return NearestStaff(staves, y, [&](const Staff& staff) { return BoxHolds(staff, pt); });
}

bool WithinLegerLinesOf(const Staff& staff, double y, int legerLines) {
    const double topLine = staff.Top + PixelsToTwips(staff.LineTop);
    const double bottomLine = topLine + PixelsToTwips((staff.LineCount - 1) * staff.LineSpace);
    const double reach = PixelsToTwips((legerLines + 1) * staff.LineSpace);
    return y >= topLine - reach && y < bottomLine + reach;
}

int StaffReaching(const ControlArray<Staff>& staves, double x, double y) {
    return NearestStaff(staves, y, [&](const Staff& staff) { return ReachHolds(staff, x, y); });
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
