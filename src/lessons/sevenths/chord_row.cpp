/*
 * Lays out rows of bars holding one given chord each and keeps each chord off the line that closes
 * its bar. The staff segments and bar lines are placed from element 0 of their arrays, so those
 * templates must have their final position first. KeepChordClearOfItsBarLine measures what is
 * already drawn, so it comes after the bar lines, the clef and the chord's notes are in place.
 */
#include "layout/standard_staff.h"
#include "lessons/sevenths/chord_row.h"

#include <algorithm>
#include <array>

#include "canvas/adding_symbols.h"
#include "lessons/chord_bars.h"
#include "lessons/clear_start.h"
#include "platform/numeric.h"
#include "common/values.h"

namespace tq {

namespace {


constexpr std::array<ExerciseClef, 4> kClefCycle = {{
    {clefTreble, kTrebleClefTop},
    {clefBass, kBassClefTop},
    {clefC, 495},  // alto
    {clefC, 345},  // tenor
}};
constexpr int kFirstCounter = 2;
constexpr int kLastCounter = 9;

}  // namespace

ExerciseClef ClefOfExercise(int counter) {
    if (counter < kFirstCounter || counter > kLastCounter) return kClefCycle[0];
    // Counter 7 gives (7 - 2) % 4 = 1, the bass clef. The test above keeps counters under 2 from
    // giving a negative index.
    return kClefCycle[static_cast<size_t>((counter - kFirstCounter) % 4)];
}

void LayOutChordRow(ControlArray<Staff>& StaffLines, int first, int count, double drop, double barWidth) {
    const Staff& model = StaffLines(0);
    for (int k = 0; k < count; ++k) {
        Staff& staff = StaffLines.Load(first + k);
        staff.Top = model.Top + drop;
        // The first chord's segment joins the clef's; each after it joins
        // the one before.
        if (k == 0) {
            staff.Left = model.Left;
            staff.Width = kChordClefStaffWidth;
        } else {
            // The second segment starts at the same place whatever barWidth is; only those after
            // it move with barWidth.
            staff.Left = model.Left + kChordBarWidth - kClefBarShortening + barWidth * (k - 1);
            staff.Width = barWidth;
        }
        staff.Visible = true;
        staff.ZOrder(0);
    }
}

BarLine& LoadChordBar(ControlArray<BarLine>& Bar, int i, double barWidth) {
    BarLine& bar = Bar.Load(i);
    bar.Top = Bar(0).Top + Int((i - 1) / kBarLinesPerRow) * kBarRowDistance;
    // As far before its segment's end as in a row of the usual bars.
    bar.Left = Bar(0).Left + ((i - 1) % kBarLinesPerRow) * barWidth + kChordBarLineInset + (barWidth - kChordBarWidth);
    return bar;
}

void KeepChordClearOfItsBarLine(ControlArray<Note>& NoteSymbol, const ControlArray<BarLine>& Bar, int i,
                                const std::vector<QString>& tags, const tq::Clef& clef,
                                const std::vector<const Accidental*>& signatures) {
    double before = clef.Left + clef.Width;
    // Bar line i - 1 must be loaded unless bar i opens a row; there the clef's right edge stays
    // the limit.
    if ((i - 1) % kBarLinesPerRow > 0)
        for (const QRectF& r : Bar(i - 1).InkRects()) before = std::max(before, r.right());
    for (const Accidental* signature : signatures)
        if (const QRectF ink = signature->InkRect(); signature->Visible && !ink.isNull())
            before = std::max(before, ink.right());
    // The right edge of the box is only the fallback for a bar line without ink; otherwise its
    // leftmost ink is the limit.
    double after = Bar(i).Left + Bar(i).Width;
    for (const QRectF& r : Bar(i).InkRects()) after = std::min(after, r.left());
    KeepNotesClearBefore(NoteSymbol, tags, before, after);
}

}  // namespace tq
