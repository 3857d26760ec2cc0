#include "symbols/staff.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/twips.h"
#include "symbols/bar_line.h"
#include "symbols/engraving.h"

namespace tq {

Staff::Staff(QWidget* parent) : Control(parent) {}

void Staff::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    const auto* o = dynamic_cast<const Staff*>(&other);
    if (!o) return;
    LineTop = o->LineTop.v();
    LineSpace = o->LineSpace.v();
    LineWidth = o->LineWidth.v();
    LineLeft = o->LineLeft.v();
    LineCount = o->LineCount.v();
    NotesFromClef = o->NotesFromClef.v();
    PressReach = o->PressReach.v();
}

void Staff::PropertyChanged(const void* member) {
    Control::PropertyChanged(member);
    const bool boxChanged = member == &Left || member == &Top || member == &Width || member == &Height;
    const bool linesChanged = member == &LineTop || member == &LineSpace || member == &LineCount;
    if (member != &PressReach && (PressReach == 0 || !(boxChanged || linesChanged))) return;
    const int x = TwipsToPixels(Left);
    const int y = TwipsToPixels(Top + ReachAbove());
    setGeometry(x, y, std::max(0, TwipsToPixels(Left + Width) - x),
                std::max(0, TwipsToPixels(Top + ReachBelow()) - y));
    update();
}

double Staff::ReachAbove() const {
    if (PressReach <= 0) return 0.0;
    return std::min(0.0, 15.0 * LineTop - 15.0 * (PressReach + 1) * LineSpace);
}

double Staff::ReachBelow() const {
    if (PressReach <= 0) return Height;
    return std::max<double>(Height, BottomLineY() + 15.0 * (PressReach + 1) * LineSpace);
}

double Staff::TopLineY() const { return PixelsToTwips(LineTop); }

double Staff::BottomLineY() const { return PixelsToTwips(LineTop + (LineCount - 1) * LineSpace); }

namespace {

// Frame twips from the left of a staff's lines to their end by its own
// members alone.
std::pair<double, double> OwnLineEnds(const Staff& s) {
    return {s.Left + 15.0 * s.LineLeft, s.Left + std::min<double>(s.Width, 15.0 * (s.LineLeft + s.LineWidth))};
}

bool ShownUnveiled(const Control& c) { return c.Visible && !c.isHidden() && !c.Veiled(); }

}  // namespace

double Staff::LinesRight() const {
    const auto [from, to] = OwnLineEnds(*this);
    const QWidget* frame = parentWidget();
    if (!frame || LineCount < 2 || to <= from) return to - Left;
    // The lines end on the pixel edge nearest their end (EdgeX).
    const double drawnEnd = NearestPixelEdge(to);
    const double top = Top + TopLineY(), bottom = Top + BottomLineY();
    std::optional<double> closing;  // the rightmost closing bar line's right edge
    for (const QObject* o : frame->children()) {
        const auto* bar = dynamic_cast<const BarLine*>(o);
        if (!bar || !ShownUnveiled(*bar)) continue;
        for (const QRectF& r : bar->InkRects()) {
            // Across the lines, within a pixel of the top and bottom ones.
            if (r.top() >= top + 2 * kTwipsPerPixel || r.bottom() <= bottom - kTwipsPerPixel) continue;
            // A thin line covers the pixel column its middle falls in.
            const double right = r.width() <= symbols::kLineWeight
                                     ? PixelEdgeAtOrBefore(r.center().x()) + kTwipsPerPixel
                                     : PixelEdgeAtOrAfter(r.right());
            if (right < drawnEnd && right >= drawnEnd - symbols::kClosingBarLineReach && right > from)
                closing = std::max(closing.value_or(right), right);
        }
    }
    if (!closing) return to - Left;
    // A bar line with the same lines going on past it, on a staff laid
    // beside this one and meeting its lines, closes nothing.
    for (const QObject* o : frame->children()) {
        const Staff* other = ExactlyA<Staff>(o);
        if (!other || other == this || !ShownUnveiled(*other) || other->LineCount != LineCount) continue;
        if (std::abs(other->Top + other->TopLineY() - top) >= kTwipsPerPixel ||
            std::abs(other->Top + other->BottomLineY() - bottom) >= kTwipsPerPixel)
            continue;
        const auto [otherFrom, otherTo] = OwnLineEnds(*other);
        if (otherFrom < drawnEnd + kTwipsPerPixel / 2 && otherTo > *closing + kTwipsPerPixel) return to - Left;
    }
    return *closing - Left;
}

void Staff::paintEvent(QPaintEvent*) {
    symbols::TwipPainter tp(*this);
    // A staff is often laid as several controls side by side (a clef
    // segment, then one per bar) that meet between pixels: each end stands on
    // a whole pixel edge, so the lines run on unbroken from one to the next.
    const double x1 = tp.EdgeX(15.0 * LineLeft);
    const double x2 = tp.EdgeX(LinesRight());
    if (x2 <= x1) return;
    for (int k = 0; k < LineCount; ++k) tp.HLine(x1, x2, 15.0 * LineTop + 15.0 * k * LineSpace);
}

void Staff::mousePressEvent(QMouseEvent* e) {
    Control::mousePressEvent(e);
    if (onClick) onClick();
}

}  // namespace tq
