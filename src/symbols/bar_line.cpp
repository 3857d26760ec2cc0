/*
 * Keeps a bar line as a list of staff rows and turns them into vertical spans, from which both the
 * painting and the ink rectangles are worked out. An edit of the segments notes the old geometry
 * and records the old state for a dry run, then changes the list, then calls Changed, which fits
 * the widget to the new ink and repaints the staves beside both places. The functions at the end
 * tie a staff to a bar line: one adds the staff's row as a segment, another widens the staff until
 * it meets the line.
 */
#include "symbols/bar_line.h"

#include <algorithm>
#include <cmath>

#include "symbols/engraving.h"
#include "platform/dry_run.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/staff.h"

namespace tq {

namespace {
constexpr double kSegmentHeight = 600.0;  // four spaces of a staff with LineSpace 10
constexpr double kLineX = 75.0;
constexpr double kThickWeight = 40.0;
constexpr double kDoubleGap = 20.0;
}  // namespace

BarLine::BarLine(QWidget* parent) : Control(parent) {}

// Must run before the change it covers: the lambdas capture copies of the segments and home place
// as they stand now. The first puts them back, the second tells whether they differ by then.
void BarLine::KeepForDryRun() {
    if (DryRun::Active())
        DryRun::Record(
            this, &segments_,
            [this, segments = segments_, home = home_] {
                const QRect before = geometry();
                segments_ = segments;
                home_ = home;
                Changed(before);
            },
            [this, segments = segments_, home = home_] { return segments_ != segments || home_ != home; });
}

void BarLine::Add(double y) {
    KeepForDryRun();
    const QRect before = geometry();
    segments_.push_back(y);
    Changed(before);
}

void BarLine::RemoveSegment(int n) {
    if (n < 1 || n > SegmentCount()) return;
    KeepForDryRun();
    const QRect before = geometry();
    // n counts from 1, so segment 1 is at begin() + 0.
    segments_.erase(segments_.begin() + (n - 1));
    Changed(before);
}

void BarLine::PropertyChanged(const void* member) {
    // Taken before the base class handles the change, so that Changed still knows the old place.
    const QRect before = geometry();
    Control::PropertyChanged(member);
    Changed(before);
}

void BarLine::Changed(const QRect& before) {
    QRectF ink;
    if (!segments_.empty())
        for (const QRectF& r : InkRects()) ink |= r;
    ReachOver(ink);
    update();
    // A staff's lines stop at the bar line that closes them: those beside
    // its old and new places paint again.
    if (QWidget* parent = parentWidget()) {
        const int reach = static_cast<int>(std::ceil(symbols::kClosingBarLineReach / kTwipsPerPixel)) + 1;
        parent->update(before.adjusted(-reach, 0, reach, 0));
        parent->update(geometry().adjusted(-reach, 0, reach, 0));
    }
}

void BarLine::StandAside(double twips) {
    KeepForDryRun();
    // Only the first move notes the home place, so shifts don't add up: placed at 3000,
    // StandAside(30) and then StandAside(45) give 3030 and 3045.
    if (!home_) home_ = Left.v();
    Left = *home_ + twips;
    if (twips == 0) home_.reset();
}

void BarLine::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    const auto* o = dynamic_cast<const BarLine*>(&other);
    if (!o) return;
    KeepForDryRun();
    const QRect before = geometry();
    BreakBar = o->BreakBar.v();
    BarLineType = o->BarLineType.v();
    segments_ = o->segments_;
    home_ = o->home_;
    Changed(before);
}

std::vector<std::pair<double, double>> BarLine::Spans() const {
    // A bar line given no staff spans its own box.
    if (segments_.empty()) return {{0.0, Height.v()}};
    std::vector<std::pair<double, double>> spans;
    for (double row : segments_) {
        // A staff line covers the pixel row its height falls in: the span
        // covers the rows of the top and bottom lines whole.
        const double top = PixelEdgeAtOrBefore(15.0 * row) - Top;
        // With Top 150, row 20 starts at 300 and gives the span 150 to 765: 600 for the staff and
        // 15 for the bottom line's own pixel row.
        const double bottom = PixelEdgeAtOrBefore(15.0 * row + kSegmentHeight) + kTwipsPerPixel - Top;
        spans.push_back({top, bottom});
    }
    if (!BreakBar) {
        // Segments may have been added in any order, so the extremes are searched for. The early
        // return above ensures there is a first span.
        double top = spans.front().first, bottom = spans.front().second;
        for (const auto& s : spans) {
            top = std::min(top, s.first);
            bottom = std::max(bottom, s.second);
        }
        spans = {{top, bottom}};
    }
    // Only what meets the box is drawn.
    std::erase_if(spans, [this](const auto& s) { return s.second <= 0 || s.first >= Height; });
    return spans;
}

// A box narrower than 150 twips has its line in the middle: Width 100 gives 50.
double BarLine::LineX() const { return std::min(kLineX, Width / 2); }

std::vector<QRectF> BarLine::InkRects() const {
    const double x = LineX();
    // A double bar's thin line stands left of its thick one, which ends at x.
    const bool doubleBar = BarLineType == 1;
    // With x at 75 the thick line covers 35 to 75, and the thin line ends at 15.
    const double left = doubleBar ? x - kThickWeight - kDoubleGap - symbols::kLineWeight : x - symbols::kLineWeight / 2;
    const double right = doubleBar ? x : x + symbols::kLineWeight / 2;
    std::vector<QRectF> rects;
    for (const auto& [top, bottom] : Spans())
        rects.push_back(QRectF(Left + left, Top + top, right - left, bottom - top));
    return rects;
}

void BarLine::paintEvent(QPaintEvent*) {
    symbols::TwipPainter tp(*this);
    const double x = LineX();
    for (const auto& [top, bottom] : Spans()) {
        if (BarLineType == 1) {
            // thin line, gap, thick line ending where the staff ends
            tp.Fill(QRectF(x - kThickWeight, top, kThickWeight, bottom - top));
            tp.VLine(x - kThickWeight - kDoubleGap - symbols::kLineWeight / 2, top, bottom);
        } else {
            tp.VLine(x, top, bottom);
        }
    }
}

double TopLineRow(const Staff& staff) { return staff.Top / 15 + staff.LineTop; }

// A row of 21.5 is added as 21.5, 21 or 22 for Exact, Down and HalfEven.
void AddSegmentAt(BarLine& bar, const Staff& staff, RowRounding rounding) {
    const double row = TopLineRow(staff);
    switch (rounding) {
        case RowRounding::Exact: bar.Add(row); return;
        case RowRounding::Down: bar.Add(Int(row)); return;
        case RowRounding::HalfEven: bar.Add(RoundHalfEven(row)); return;
    }
}

void ReachTheClosingBarLine(Staff& staff, const BarLine& closing) {
    QRectF ink;
    for (const QRectF& r : closing.InkRects()) ink |= r;
    if (ink.isNull()) return;
    // Never narrows the staff. With the ink's centre at 3070 and Left 300, the pixel column starts
    // at 3060, so Width becomes at least 2775.
    staff.Width = std::max(staff.Width.v(), PixelEdgeAtOrBefore(ink.center().x()) + kTwipsPerPixel - staff.Left);
    // Counted in pixels from the Width just set, so it has to follow that line.
    staff.LineWidth = std::max(staff.LineWidth.v(), static_cast<int>(std::ceil(staff.Width.v() / kTwipsPerPixel)) - staff.LineLeft);
}

}  // namespace tq
