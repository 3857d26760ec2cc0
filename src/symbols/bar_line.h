#pragma once
// BarLine: a bar line across one or more staves. Each segment is added with
// the lesson-frame pixel row of a staff's top line and spans that staff,
// 60 * 10 twips down. BreakBar True draws a separate line across each
// segment's staff, False one unbroken line from the first segment to the
// last; a bar line without segments spans its own height. BarLineType 1 is
// a final (or group-end) double bar. The line stands 75 twips inside the
// control's left edge, where the layouts put the end of the staff it closes.
#include <QRectF>
#include <optional>
#include <utility>
#include <vector>

#include "platform/control.h"

namespace tq {

class BarLine : public Control {
public:
    explicit BarLine(QWidget* parent = nullptr);

    Prop<bool> BreakBar{this, true};
    Prop<int> BarLineType{this, 0};  // 0 plain, 1 final or group-end double bar

    // Appends a segment for the staff whose top line lies on pixel row y of
    // the lesson frame.
    void Add(double y);
    int SegmentCount() const { return static_cast<int>(segments_.size()); }
    // Removes segment n (1-based); nothing happens outside 1..SegmentCount().
    void RemoveSegment(int n);
    // Row of segment n (1-based), as it was added.
    double Segment(int n) const { return segments_.at(static_cast<size_t>(n - 1)); }

    // The ink of its lines, one rectangle a span, in lesson-frame twips.
    std::vector<QRectF> InkRects() const;

    // A line the layouts placed may stand aside, `twips` along from that
    // place (right positive), to make room for the notes beside it; it keeps
    // its place, and StandAside(0) puts it back there. Aside() is 0 while it
    // stands where it was placed.
    void StandAside(double twips);
    double Aside() const { return home_ ? Left - *home_ : 0.0; }

    void CopyFrom(const Control& other) override;
    void PropertyChanged(const void* member) override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The spans drawn, top to bottom in its own twips: one a segment, or
    // one over them all when not broken. A span that meets the box is drawn
    // whole, from the pixel row of its staff's top line through that of its
    // bottom line, wherever the box ends; one wholly outside it is not.
    std::vector<std::pair<double, double>> Spans() const;
    // After a change of place, size or segments: the widget reaches over
    // the whole spans, and the staves beside it paint again, since their
    // lines end at a closing bar line.
    void Changed(const QRect& before);
    // The x of its line, or of a double bar's thick line's right edge.
    double LineX() const;
    // Records the segments and the home place for a dry run's undo.
    void KeepForDryRun();
    std::vector<double> segments_;
    std::optional<double> home_;  // its Left as placed, while it stands aside
};

class Staff;

// The lesson-frame pixel row of a staff's top line: its Top in twips over 15,
// plus LineTop.
double TopLineRow(const Staff& staff);

// How the row is rounded before it becomes a segment. The generators differ
// here: most keep the row as it is, the chord lessons round it half to even,
// a few round it down. The three agree on a staff whose Top is a whole
// number of pixels (a multiple of 15 twips).
enum class RowRounding { Exact, Down, HalfEven };

// Appends a segment for `staff` at the row of its top line.
void AddSegmentAt(BarLine& bar, const Staff& staff, RowRounding rounding = RowRounding::Exact);

// Widens `staff`, where `closing`'s line stands past the end of its lines,
// so that they reach that line's pixel column: no white column between
// them. (Lines running past a closing bar line stop at it as drawn.)
void ReachTheClosingBarLine(Staff& staff, const BarLine& closing);

}  // namespace tq
