/*
 * Places the staff segments of an exercise in rows of five, taking each position from template
 * staff 0, which must be set up first.
 */
#include "lessons/transposition/segment_staves.h"

#include <array>

namespace tq::transposition {
namespace {

// Each column of a row: Left from the template's, Width from the template's
// (a fixed width where `fixedWidth`).
struct SegmentColumn {
    double left;
    double width;
    bool fixedWidth;
};
constexpr std::array<SegmentColumn, kSegmentsPerRow> kColumns = {{
    {0, 600, true},
    {600, 2200, false},
    {4600, 1000, false},
    {7400, 1000, false},
    {10200, 1000, false},
}};

}  // namespace

void LaySegmentStaves(ControlArray<Staff>& objStaff, int segments, double firstRowHeight, double otherRowHeight,
                      int droppedRow, double drop) {
    const Staff& t = objStaff(0);
    for (int k = 1; k <= segments; ++k) {
        // Staves count from 1 but rows and columns from 0, so k = 6 starts row 1 at column 0.
        const int c = (k - 1) % kSegmentsPerRow;
        const int r = (k - 1) / kSegmentsPerRow;
        const SegmentColumn& col = kColumns[static_cast<size_t>(c)];
        Staff& s = objStaff.Load(k);
        // The drop adds up row by row: with droppedRow 1 and drop 100, row 1 moves 100 further and
        // row 2 moves 200.
        s.Top = t.Top + kRowDistance * r + (droppedRow >= 0 && r >= droppedRow ? drop * (r - droppedRow + 1) : 0);
        s.Height = r == 0 ? firstRowHeight : otherRowHeight;
        s.Left = t.Left + col.left;
        s.Width = col.fixedWidth ? col.width : t.Width + col.width;
        s.Visible = true;
        s.ZOrder(0);
    }
}

}  // namespace tq::transposition
