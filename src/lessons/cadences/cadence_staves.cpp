/*
 * Places the staves, clefs and bar lines of the cadence grand staff by arithmetic from the
 * template elements. The staves are loaded first, because the bar lines take their positions from
 * the finished segments.
 */
#include "layout/standard_staff.h"
#include "lessons/cadences/cadence_staves.h"

#include "common/values.h"
#include "lessons/intervals/interval_exercise.h"

namespace tq {

namespace {

// A first bar moves left by 1200 less 250 per cadence before it and is 1000
// wider than the template; a second bar moves left by 200 less 250 per
// cadence before it and is 500 narrower. With the template's 1800 the
// segments of a row abut.
constexpr double kFirstBarShift = -1200;
constexpr double kFirstBarWidening = 1000;
constexpr double kSecondBarShift = -200;
constexpr double kSecondBarNarrowing = 500;
constexpr double kShiftPerCadence = 250;
constexpr double kDoubleBarWidth = 150;
}  // namespace

void LayOutCadenceStaves(ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                         ControlArray<BarLine>& Bar) {
    const double left0 = StaffLines(0).Left;
    const double top0 = StaffLines(0).Top;
    const double width0 = StaffLines(0).Width;
    for (int i = 1; i <= 2 * kCadenceStavesPerRow; ++i) {
        const int k = (i - 1) % kCadenceStavesPerRow;
        Staff& staff = StaffLines.Load(i);
        // Integer division gives 0 for elements 1..7 and 1 for 8..14, so only the second seven
        // drop.
        staff.Top = top0 + ((i - 1) / kCadenceStavesPerRow) * kCadenceRowDrop;
        staff.Left = left0 + k * kCadenceSegmentStep;
        if (k == 0) {
            staff.Width = kCadenceClefSegmentWidth;
        } else if (k % 2 == 1) {
            // k - 1 grows by 2 per cadence, so each cadence shifts 500 further. With a template
            // width of 1800, k = 1 starts at 600 and ends at 3400, k = 2 runs from 3400 to 4700,
            // and k = 3 starts at 5400 - 1200 + 500 = 4700.
            staff.Left = staff.Left + kFirstBarShift + (k - 1) * kShiftPerCadence;
            staff.Width = width0 + kFirstBarWidening;
        } else {
            staff.Left = staff.Left + kSecondBarShift + (k - 2) * kShiftPerCadence;
            staff.Width = width0 - kSecondBarNarrowing;
        }
        ShowInFront(staff);
    }

    tq::Clef& treble = ClefSymbol.Load(1);
    treble.Top = kTrebleClefTop;
    ShowInFront(treble);
    tq::Clef& bass = ClefSymbol.Load(2);
    bass.Clef = clefBass;
    bass.Top = kLowerBassClefTop;
    ShowInFront(bass);

    for (int b = 1; b <= 2 * kCadenceCount; ++b) {
        // Element 1 holds only the clef, so line b belongs to element b + 1.
        const Staff& upper = StaffLines(b + 1);
        BarLine& bar = Bar.Load(b);
        bar.Top = Bar(0).Top;
        // With that width the first line stands 600 + 2800 - 75 = 3325 right of the template's
        // Left.
        bar.Left = upper.Left + upper.Width - kCadenceBarLineInset;
        bar.BreakBar = false;
        if (b % 2 == 0) {
            bar.BarLineType = 1;
            bar.Width = kDoubleBarWidth;
        }
        AddSegmentAt(bar, upper);
        AddSegmentAt(bar, StaffLines(CadenceLowerStaff(b)));
        ShowInFront(bar);
    }
}

}  // namespace tq
