#pragma once
// The grand staff of the cadence lessons (67-71): a treble row over a bass
// row, each cut into seven segments, that shows three two-bar cadences side
// by side.
//
// Staff elements 1..7 are the upper row from the left, 8..14 the lower row,
// element t + 7 standing under element t at the same Left. Element 1 (and 8)
// carries only the clef; cadence c has its first bar on elements 2c and
// 2c + 7 and its second bar on 2c + 1 and 2c + 8. The four-part chord checks
// find the bass staff of a chord by that shared Left.
#include "layout/standard_staff.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/staff.h"

namespace tq {

// The cadence staves: a treble row with a bass row under it, cut into
// segments (the clef's, then the bars) that start kCadenceSegmentStep apart.
inline constexpr double kCadenceRowDrop = 1320;  // the bass row under the treble row
inline constexpr double kCadenceSegmentStep = 1800;
inline constexpr double kCadenceClefSegmentWidth = 600;
inline constexpr double kCadenceBarLineInset = 75;

// The pixel row of a staff's top line, as a bar line segment takes it.

constexpr int kCadenceCount = 3;
constexpr int kCadenceStavesPerRow = 7;

// The upper staff of cadence c's first bar; its second bar is the next one.
constexpr int CadenceFirstBarStaff(int c) { return 2 * c; }
// The bass staff under an upper staff.
constexpr int CadenceLowerStaff(int upper) { return upper + kCadenceStavesPerRow; }

// Loads the fourteen staff segments from the template StaffLines(0) (a
// narrow clef segment, then per cadence a wide first bar that holds rests and
// a chord and a shorter second bar), the treble clef ClefSymbol(1) (its kind
// from the template) and the bass clef ClefSymbol(2), and the six bar lines,
// each spanning both rows 75 twips inside the right end of its bar; the
// line that ends a cadence is a double bar. Everything is shown in front.
// The arrays must be empty above their templates.
void LayOutCadenceStaves(ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                         ControlArray<BarLine>& Bar);

}  // namespace tq
