#include "symbols/bar_line.h"

#include <algorithm>

#include "symbols/engraving.h"
#include "platform/dry_run.h"
#include "platform/numeric.h"
#include "symbols/staff.h"

namespace tq {

namespace {
constexpr double kSegmentHeight = 600.0;  // four spaces of a staff with LineSpace 10
constexpr double kLineX = 75.0;
constexpr double kThickWeight = 40.0;
constexpr double kDoubleGap = 20.0;
}  // namespace

BarLine::BarLine(QWidget* parent) : Control(parent) {}

void BarLine::KeepForDryRun() {
    if (DryRun::Active())
        DryRun::Record(
            this, &segments_,
            [this, segments = segments_, home = home_] {
                segments_ = segments;
                home_ = home;
                update();
            },
            [this, segments = segments_, home = home_] { return segments_ != segments || home_ != home; });
}

void BarLine::Add(double y) {
    KeepForDryRun();
    segments_.push_back(y);
    update();
}

void BarLine::RemoveSegment(int n) {
    if (n < 1 || n > SegmentCount()) return;
    KeepForDryRun();
    segments_.erase(segments_.begin() + (n - 1));
    update();
}

void BarLine::StandAside(double twips) {
    KeepForDryRun();
    if (!home_) home_ = Left.v();
    Left = *home_ + twips;
    if (twips == 0) home_.reset();
}

void BarLine::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    const auto* o = dynamic_cast<const BarLine*>(&other);
    if (!o) return;
    KeepForDryRun();
    BreakBar = o->BreakBar.v();
    BarLineType = o->BarLineType.v();
    segments_ = o->segments_;
    home_ = o->home_;
    update();
}

std::vector<std::pair<double, double>> BarLine::Spans() const {
    // A bar line given no staff spans its own box.
    std::vector<std::pair<double, double>> spans;
    for (double row : segments_) spans.push_back({15.0 * row - Top, 15.0 * row - Top + kSegmentHeight});
    if (spans.empty()) spans.push_back({0.0, Height.v()});
    if (!BreakBar) {
        double top = spans.front().first, bottom = spans.front().second;
        for (const auto& s : spans) {
            top = std::min(top, s.first);
            bottom = std::max(bottom, s.second);
        }
        spans = {{top, bottom}};
    }
    return spans;
}

double BarLine::LineX() const { return std::min(kLineX, Width / 2); }

std::vector<QRectF> BarLine::InkRects() const {
    const double x = LineX();
    // A double bar's thin line stands left of its thick one, which ends at x.
    const bool doubleBar = BarLineType == 1;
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

void AddSegmentAt(BarLine& bar, const Staff& staff, RowRounding rounding) {
    const double row = TopLineRow(staff);
    switch (rounding) {
        case RowRounding::Exact: bar.Add(row); return;
        case RowRounding::Down: bar.Add(Int(row)); return;
        case RowRounding::HalfEven: bar.Add(RoundHalfEven(row)); return;
    }
}

}  // namespace tq
