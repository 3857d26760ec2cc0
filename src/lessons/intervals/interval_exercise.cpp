#include "layout/standard_staff.h"
#include "lessons/intervals/interval_exercise.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "canvas/staff_geometry.h"
#include "common/state.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

struct ExerciseClefRow {
    int exercise;
    ExerciseClef clef;
};

// Notes further than one item (1000 twips) from a bar line are not its
// neighbours; a bar line with this much white on each side is not moved.
constexpr double kBarLineNeighbourReach = 1000;
constexpr double kBarLineRoomEachSide = 60;

ExerciseClef Lookup(std::span<const ExerciseClefRow> rows, const ExerciseClef& other, int exercise) {
    for (const ExerciseClefRow& c : rows)
        if (c.exercise == exercise) return c.clef;
    return other;
}

}  // namespace

// The clefs of the harmonic and written intervals, on a staff whose top
// line stands 450 twips below its Top. The C clef's Top decides alto (495)
// or tenor (345).
constexpr ExerciseClef kTreble{0, kTrebleClefTop, 0, 0};
constexpr ExerciseClef kBass{1, kBassClefTop, -2, 0};
constexpr ExerciseClef kAlto{2, 495, -1, 0};
constexpr ExerciseClef kTenor{2, 345, 1, 0};

ExerciseClef HarmonicClef(int exercise) {
    static constexpr ExerciseClefRow kRows[] = {{2, kBass}, {3, kAlto}, {4, kTenor}};
    return Lookup(kRows, kTreble, exercise);
}

ExerciseClef WrittenIntervalClef(int exercise) {
    static constexpr ExerciseClefRow kRows[] = {{2, kBass}};
    return Lookup(kRows, kTreble, exercise);
}

ExerciseClef WrittenIntervalRowClef(int row) {
    static constexpr ExerciseClefRow kRows[] = {{2, kTenor}, {3, kAlto}, {4, kBass}};
    return Lookup(kRows, kTreble, row);
}

ExerciseClef MelodicClef(int exercise) {
    static constexpr ExerciseClefRow kRows[] = {{2, {1, 345, -2, 780}}};
    return Lookup(kRows, {0, kTrebleClefTop, 0, 630}, exercise);
}

ExerciseClef KeyIntervalClef(int exercise) {
    static constexpr ExerciseClefRow kRows[] = {{2, kBass}, {3, kTenor}, {4, kAlto}};
    return Lookup(kRows, kTreble, exercise);
}

ExerciseClef DrawnGivenClef(int draw) {
    static constexpr ExerciseClefRow kRows[] = {{0, kBass}, {1, kTreble}, {2, kTenor}, {3, kAlto}};
    return Lookup(kRows, kTreble, draw);
}

void SnapOntoStaff(frmTonquill& frm, int Index, ControlArray<Note>& objNote, const Staff& objStaff) {
    g.fMouseIsDown = true;
    NoteMouseMove(frm, Index, 0, 0, objNote, objStaff);
    g.fMouseIsDown = false;
}

void ShowBarOnStaff(BarLine& objBar, const Staff& objStaff) {
    AddSegmentAt(objBar, objStaff);
    ShowInFront(objBar);
}

void CentreBarLinesBetweenIntervals(ControlArray<BarLine>& bars, const std::vector<const Note*>& notes) {
    for (int b = 1; b <= bars.UBound(); ++b) {
        if (!bars.IsLoaded(b) || !bars(b).Visible) continue;
        BarLine& bar = bars(b);
        const std::vector<QRectF> segments = bar.InkRects();
        QRectF ink;
        for (const QRectF& r : segments) ink |= r;
        if (ink.isNull()) continue;
        // The nearest ink on each side, within one item of the line, at the
        // height of one of its segments: a note on leger lines beyond the
        // staff's end of the line does not crowd it.
        std::optional<double> before, after;
        for (const Note* n : notes) {
            const QRectF note = n->InkRect();
            if (std::none_of(segments.begin(), segments.end(), [&note](const QRectF& r) {
                    return note.top() < r.bottom() && r.top() < note.bottom();
                }))
                continue;
            if (note.center().x() < ink.center().x() && note.right() > ink.left() - kBarLineNeighbourReach)
                before = std::max(before.value_or(note.right()), note.right());
            if (note.center().x() > ink.center().x() && note.left() < ink.right() + kBarLineNeighbourReach)
                after = std::min(after.value_or(note.left()), note.left());
        }
        if (!before || !after) continue;
        // A line moves no further than the crowded side needs, and never
        // past the middle, so that it keeps in step with the others.
        const double whiteBefore = ink.left() - *before, whiteAfter = *after - ink.right();
        const double middle = (whiteAfter - whiteBefore) / 2;  // right is positive
        double move = 0;
        if (whiteBefore < kBarLineRoomEachSide && middle > 0)
            move = std::min(kBarLineRoomEachSide - whiteBefore, middle);
        else if (whiteAfter < kBarLineRoomEachSide && middle < 0)
            move = std::max(whiteAfter - kBarLineRoomEachSide, middle);
        bar.Left = bar.Left + PixelsToTwips(std::round(move / kTwipsPerPixel));
    }
}

}  // namespace tq
