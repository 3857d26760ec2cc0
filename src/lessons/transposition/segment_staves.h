#pragma once
// The staff rows the transposition exercises (lessons 90-95) lay out: five
// segments a row, a clef segment of fixed width and then four bars whose
// widths follow the staff template's, each row 1360 twips below the last
// (rows may stand further apart, to give the staves room between them).
#include "platform/control_array.h"
#include "symbols/staff.h"

namespace tq::transposition {

inline constexpr int kSegmentsPerRow = 5;
inline constexpr double kRowDistance = 1360;

// Loads staves 1..segments from template 0, row by row; the first row takes
// firstRowHeight, the others otherRowHeight. Each row from `droppedRow` on
// stands `drop` twips further below the row before it. Each is shown on top.
void LaySegmentStaves(ControlArray<Staff>& objStaff, int segments, double firstRowHeight, double otherRowHeight,
                      int droppedRow = -1, double drop = 0);

}  // namespace tq::transposition
