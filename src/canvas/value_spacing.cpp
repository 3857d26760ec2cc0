#include "canvas/value_spacing.h"

#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "canvas/sign_aware_places.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/beams.h"
#include "platform/twips.h"
#include "theory/copy_reading.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

// The white kept between two inks: two pixels.
constexpr double kInkClear = 2 * kTwipsPerPixel;
// The bar line at a segment's end stands this far inside it.
constexpr double kValueBarLineInset = 75;
// A bar with no time signature before it holds four quarters.
constexpr int kCommonTimeBar = 4 * kTicksPerQuarter;

// The room a duration takes beside a quarter's.
double Weight(double ticks) { return std::sqrt(std::max(0.0, ticks) / kTicksPerQuarter); }

// The ink of a note as it stands, with its flags as they stand once its
// beam is undone: the Flag button takes a beam away without spacing the
// bar again, so the flags keep their room all along (and beaming never
// moves a note).
QRectF InkWithFlags(tq::Note& n) {
    if (!n.HideFlags) return n.InkRect();
    n.HideFlags = false;
    const QRectF ink = n.InkRect();
    n.HideFlags = true;
    return ink;
}

// The ink of a note without its flags: its head, stem, dots and sign.
QRectF InkWithoutFlags(tq::Note& n) {
    if (n.HideFlags) return n.InkRect();
    n.HideFlags = true;
    const QRectF ink = n.InkRect();
    n.HideFlags = false;
    return ink;
}

// The time signature in force on a staff: the shown one standing furthest
// right of those left of it, on its row.
const Metre* MetreBefore(const LessonFrame& frm, const Staff& staff) {
    const Metre* found = nullptr;
    for (int m = 1; m <= frm.tmMeter.UBound(); ++m) {
        if (!frm.tmMeter.IsLoaded(m)) continue;
        const Metre& metre = frm.tmMeter(m);
        if (!metre.Visible || metre.Left >= staff.Left || metre.Top < staff.Top ||
            metre.Top >= staff.Top + staff.Height)
            continue;
        if (!found || metre.Left > found->Left) found = &metre;
    }
    return found;
}

// Where a staff stands, or will stand once its row is laid out again.
struct ValueStaffPlace {
    double left = 0;
    double width = 0;
};

ValueStaffPlace ValueStaffPlaceOf(const Staff& staff) { return {staff.Left, staff.Width}; }

// Whether the staff's lines run to its right end: such a staff keeps them
// running there when it widens.
bool ValueLinesReachEnd(const Staff& staff) { return PixelsToTwips(staff.LineLeft + staff.LineWidth) >= staff.Width; }

// The right end of the staff's lines with the staff at `place`.
double ValueLinesRightAt(const Staff& staff, const ValueStaffPlace& place) {
    if (ValueLinesReachEnd(staff)) return place.left + place.width;
    return place.left + std::min(PixelsToTwips(staff.LineLeft + staff.LineWidth), place.width);
}

ValueBar BarOf(const LessonFrame& frm, const Staff& staff, const ValueStaffPlace& place, int nNoteLeft) {
    ValueBar bar{.first = place.left + nNoteLeft,
                 .end = ValueLinesRightAt(staff, place) + nNoteLeft,
                 .barTicks = kCommonTimeBar,
                 .beatTicks = kTicksPerQuarter};
    if (const Metre* metre = MetreBefore(frm, staff)) {
        const int ticks =
            static_cast<int>(std::lround(BarLengthInQuarters(metre->Pulses, metre->noteValue) * kTicksPerQuarter));
        const int beat = static_cast<int>(std::lround(BeatLengthInTicks(metre->Pulses, metre->noteValue)));
        if (ticks > 0 && beat > 0) {
            bar.barTicks = ticks;
            bar.beatTicks = beat;
        }
    }
    return bar;
}

// The notes of a bar as the spacing reads them: each one's duration and the
// least room from its Left to the next one's (to the bar's end for the
// last, the bar line standing kValueBarLineInset before the staff's lines
// end, at `linesRight`).
std::vector<SpacedNote> RoomsOf(const std::vector<tq::Note*>& order, double linesRight, const ValueBar& bar) {
    std::vector<SpacedNote> notes;
    std::vector<QRectF> inks, heads;
    for (tq::Note* n : order) {
        inks.push_back(InkWithFlags(*n));
        heads.push_back(InkWithoutFlags(*n));
    }
    const double barLine = linesRight - kValueBarLineInset;
    // Every note stands a whole number of pixels from the first: measured
    // there, the pixels its ink touches and those of the next note's ink
    // (or of the bar line) keep two whole white pixels between them.
    const double x0 = bar.first;
    const auto least = [&](const std::vector<QRectF>& ink, size_t i) {
        const double right = PixelEdgeAtOrAfter(x0 + ink[i].right() - order[i]->Left) - x0;
        const double nextLeft =
            i + 1 < order.size() ? PixelEdgeAtOrBefore(x0 + ink[i + 1].left() - order[i + 1]->Left) - x0
                                 : PixelEdgeAtOrBefore(barLine) - bar.end;
        return PixelEdgeAtOrAfter(right + kInkClear - nextLeft);
    };
    for (size_t i = 0; i < order.size(); ++i)
        notes.push_back({.ticks = order[i]->noteValue(), .leastRoom = least(inks, i), .headRoom = least(heads, i)});
    return notes;
}

// The staff's notes left to right, then `added`.
std::vector<tq::Note*> Ordered(LessonFrame& frm, int nStaffIndex, tq::Note* added) {
    std::vector<tq::Note*> order;
    for (tq::Note* n : OnStaff(frm.NoteSymbol, kNoteColumn, QString::number(nStaffIndex)))
        if (n != added) order.push_back(n);
    std::stable_sort(order.begin(), order.end(), [](const tq::Note* a, const tq::Note* b) { return a->Left < b->Left; });
    if (added) order.push_back(added);
    return order;
}

}  // namespace

namespace {

// Each note's least room raised to the largest least room of any shorter or
// equal note before the last, so that a longer note never stands in less
// room than a shorter one. The last note's room runs to the bar line and is
// its own.
std::vector<double> LeastByValue(const std::vector<SpacedNote>& notes, const std::vector<double>& least) {
    std::vector<double> out;
    for (size_t i = 0; i < notes.size(); ++i) {
        double most = least[i];
        if (i + 1 < notes.size())
            for (size_t j = 0; j + 1 < notes.size(); ++j)
                if (notes[j].ticks <= notes[i].ticks) most = std::max(most, least[j]);
        out.push_back(most);
    }
    return out;
}

// The least rooms of the notes before the last by `before`, the last's by
// `last`.
std::vector<double> LeastRooms(const std::vector<SpacedNote>& notes, double SpacedNote::*before,
                               double SpacedNote::*last) {
    std::vector<double> rooms;
    for (size_t i = 0; i < notes.size(); ++i) rooms.push_back(i + 1 < notes.size() ? notes[i].*before : notes[i].*last);
    return rooms;
}

// The Lefts when every note keeps `least`: each takes `perQuarter` times
// its weight, but none less than its least room; those held at their least
// leave the rest to the others. Each pass holds at least one more note or
// ends.
std::vector<double> FilledByWeight(const std::vector<SpacedNote>& notes, const std::vector<double>& least,
                                   const ValueBar& bar, double missingWeight) {
    const size_t count = notes.size();
    const double room = bar.end - bar.first;
    std::vector<bool> held(count, false);
    double perQuarter = 0;
    for (size_t pass = 0; pass <= count; ++pass) {
        double heldRoom = 0;
        double freeWeight = missingWeight;
        for (size_t i = 0; i < count; ++i)
            if (held[i])
                heldRoom += least[i];
            else
                freeWeight += Weight(notes[i].ticks);
        perQuarter = freeWeight > 0 ? std::max(0.0, room - heldRoom) / freeWeight : 0;
        bool more = false;
        for (size_t i = 0; i < count; ++i)
            if (!held[i] && perQuarter * Weight(notes[i].ticks) < least[i]) more = held[i] = true;
        if (!more) break;
    }
    // Whole pixels down: the least rooms are whole pixels already.
    std::vector<double> lefts{bar.first};
    for (size_t i = 0; i + 1 < count; ++i) {
        const double r = held[i] ? least[i] : perQuarter * Weight(notes[i].ticks);
        lefts.push_back(lefts.back() + std::max(least[i], PixelEdgeAtOrBefore(r)));
    }
    return lefts;
}

double Sum(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum;
}

}  // namespace

std::vector<double> ValueSpacedLefts(const std::vector<SpacedNote>& notes, const ValueBar& bar) {
    const size_t count = notes.size();
    if (count == 0) return {};
    int written = 0;
    for (const SpacedNote& n : notes) written += n.ticks;
    const double beat = bar.beatTicks > 0 ? bar.beatTicks : kTicksPerQuarter;
    // The beats not yet written keep their room, so that what is written
    // stands where it will stand in the full bar.
    const double missingWeight = std::max(0, bar.barTicks - written) / beat * Weight(beat);
    const double room = bar.end - bar.first;
    // Flags keep their white where the bar has room for it; a fuller bar
    // lets a flag stand over the next note's head (its ink is high above or
    // low below the heads of one height), the heads still two pixels apart,
    // and the last note's flag keeps clear of the bar line while it can.
    using Rooms = std::pair<double SpacedNote::*, double SpacedNote::*>;
    for (const Rooms& r : {Rooms{&SpacedNote::leastRoom, &SpacedNote::leastRoom},
                           Rooms{&SpacedNote::headRoom, &SpacedNote::leastRoom},
                           Rooms{&SpacedNote::headRoom, &SpacedNote::headRoom}}) {
        const std::vector<double> kept = LeastByValue(notes, LeastRooms(notes, r.first, r.second));
        if (Sum(kept) <= room) return FilledByWeight(notes, kept, bar, missingWeight);
    }
    // A bar whose notes cannot keep even their heads' white closes up the
    // notes before its last in proportion, inks touching, so that none runs
    // past its bar line into the next bar.
    std::vector<double> lefts{bar.first};
    double leastBeforeLast = 0;
    for (size_t i = 0; i + 1 < count; ++i) leastBeforeLast += notes[i].headRoom;
    const double share = leastBeforeLast > 0 ? std::max(0.0, room - notes.back().headRoom) / leastBeforeLast : 0;
    double offset = 0;
    for (size_t i = 0; i + 1 < count; ++i) {
        offset += notes[i].headRoom * share;
        lefts.push_back(bar.first + NearestPixelEdge(offset));
    }
    return lefts;
}

namespace {

// A staff of a row of staves that stand side by side, and where it goes.
struct ValueRowStaff {
    int index = 0;
    // A bar whose notes stand by their values: it widens and narrows with
    // them, from the width it was laid out with (`base`).
    bool bar = false;
    double base = 0;
    int noteLeft = 0;
    ValueStaffPlace place;
};

// The press row of staff j, where its notes stand by their values.
const StaffPressRow* ValuePressRowOf(const LessonFrame& frm, int j) {
    const StaffPressRow* row = StaffPressRowFor(frm, j);
    return row && row->valueSpacing ? row : nullptr;
}

// The shown staves on the row of staff `nStaffIndex` (those with its Top),
// left to right, where they stand.
std::vector<ValueRowStaff> ValueRowStaves(const LessonFrame& frm, int nStaffIndex) {
    const Staff& pressed = frm.StaffLines(nStaffIndex);
    std::vector<ValueRowStaff> row;
    for (int j = 1; j <= frm.StaffLines.UBound(); ++j) {
        if (!frm.StaffLines.IsLoaded(j)) continue;
        const Staff& s = frm.StaffLines(j);
        if (j != nStaffIndex && (!s.Visible || s.Top != pressed.Top)) continue;
        ValueRowStaff r{.index = j, .place = ValueStaffPlaceOf(s)};
        if (const StaffPressRow* press = ValuePressRowOf(frm, j)) {
            r.noteLeft = press->noteLeft;
            r.base = press->valueBarWidth;
            r.bar = r.base > 0 && ValueLinesReachEnd(s);
        }
        row.push_back(r);
    }
    std::stable_sort(row.begin(), row.end(),
                     [](const ValueRowStaff& a, const ValueRowStaff& b) { return a.place.left < b.place.left; });
    return row;
}

// The bar lines that close a staff of the row: those standing on it, one
// of their segments on its top line; each keeps its place from its staff's
// right end.
bool BarLineClosesStaff(const BarLine& bar, const Staff& staff) {
    if (bar.Left < staff.Left || bar.Left >= staff.Left + staff.Width) return false;
    for (int n = 1; n <= bar.SegmentCount(); ++n)
        if (std::abs(bar.Segment(n) - TopLineRow(staff)) < 0.5) return true;
    return false;
}

// The whole pixels bar r needs past its base width for its notes (and
// `added` when it is staff `pressed`) to keep their inks two white pixels
// apart, their flags included (`flags`) or their heads alone, and the last
// one's ink as far from the bar line (less than none where they need less
// than the base).
int ValueBarPixelsNeeded(LessonFrame& frm, const ValueRowStaff& r, int pressed, tq::Note* added, bool flags) {
    const Staff& staff = frm.StaffLines(r.index);
    const std::vector<tq::Note*> order = Ordered(frm, r.index, r.index == pressed ? added : nullptr);
    const ValueBar bar = BarOf(frm, staff, r.place, r.noteLeft);
    const std::vector<SpacedNote> notes = RoomsOf(order, ValueLinesRightAt(staff, r.place), bar);
    const double kept = Sum(
        LeastByValue(notes, LeastRooms(notes, flags ? &SpacedNote::leastRoom : &SpacedNote::headRoom, &SpacedNote::leastRoom)));
    const double roomAtBase = ValueLinesRightAt(staff, {r.place.left, r.base}) - r.place.left;
    return static_cast<int>(std::lround(PixelEdgeAtOrAfter(kept - roomAtBase) / kTwipsPerPixel));
}

// The bars' widths, in whole pixels past their base widths, when together
// they may take `room` pixels past them: each bar as wide as its notes need,
// and no narrower than its base, where the room allows; else the bars whose
// notes need less give their room down to a common width, each keeping what
// its own notes need and half its base; else every bar closes up in
// proportion to what it needs.
std::vector<int> ValueBarWidths(const std::vector<int>& need, const std::vector<int>& base, int room) {
    const size_t count = need.size();
    std::vector<int> least(count), wanted(count);
    int sumWanted = 0, sumLeast = 0, sumBase = 0;
    for (size_t i = 0; i < count; ++i) {
        least[i] = std::max(need[i], -base[i] / 2);
        wanted[i] = std::max(need[i], 0);
        sumWanted += wanted[i];
        sumLeast += least[i];
        sumBase += base[i];
    }
    if (sumWanted <= room) return wanted;
    if (sumLeast <= room) {
        // The bars with room to give come down together, a pixel at a time.
        for (int common = 0;; --common) {
            std::vector<int> widths(count);
            int sum = 0;
            for (size_t i = 0; i < count; ++i) sum += widths[i] = std::max(least[i], std::min(wanted[i], common));
            if (sum <= room) return widths;
        }
    }
    std::vector<int> widths(count);
    const double whole = sumBase + room, wantedWhole = sumBase + sumLeast;
    for (size_t i = 0; i < count; ++i)
        widths[i] = static_cast<int>(std::floor((base[i] + least[i]) * whole / wantedWhole)) - base[i];
    return widths;
}

// Where the staves of a row go, and whether the frame binds the row as it
// stands: it runs past the frame, or a bar stands narrower than its notes
// want.
struct ValueRowPlan {
    std::vector<ValueRowStaff> row;
    bool bound = false;
};

// Where the staves of the row go once bar `pressed` holds `added` too: each
// bar as wide as its notes need, the staves after a widened bar moving
// right, the row keeping as much white before the lesson frame's right edge
// as before its left; where the frame has no more room, the bars that need
// less give theirs. Every staff moves and widens by whole pixels.
ValueRowPlan PlanValueRow(LessonFrame& frm, int pressed, tq::Note* added) {
    ValueRowPlan plan{.row = ValueRowStaves(frm, pressed)};
    std::vector<ValueRowStaff>& row = plan.row;
    std::vector<size_t> bars;
    std::vector<int> need, headNeed, base;
    double barsWidth = 0, baseWidth = 0, right = 0;
    for (size_t k = 0; k < row.size(); ++k) {
        const ValueRowStaff& r = row[k];
        right = std::max(right, r.place.left + r.place.width);
        if (!r.bar) continue;
        bars.push_back(k);
        need.push_back(ValueBarPixelsNeeded(frm, r, pressed, added, true));
        headNeed.push_back(ValueBarPixelsNeeded(frm, r, pressed, added, false));
        base.push_back(static_cast<int>(std::floor(r.base / kTwipsPerPixel)));
        barsWidth += r.place.width;
        baseWidth += r.base;
        if (r.place.width < r.base + PixelsToTwips(std::max(need.back(), 0))) plan.bound = true;
    }
    if (bars.empty() || !frm.fraLesson0) return plan;
    for (int b = 1; b <= frm.Bar.UBound(); ++b)
        if (frm.Bar.IsLoaded(b))
            for (const ValueRowStaff& r : row)
                if (BarLineClosesStaff(frm.Bar(b), frm.StaffLines(r.index)))
                    right = std::max(right, frm.Bar(b).Left + frm.Bar(b).Width);
    // The room the bars may take past their base widths: what they have,
    // and what the frame has right of the row; never less than their base.
    const double frameRight = frm.fraLesson0->Width - row.front().place.left;
    if (right > frameRight) plan.bound = true;
    const double room = std::max(0.0, barsWidth + frameRight - right - baseWidth);
    // A bar widens before its flags touch the next notes; where the row
    // cannot give that room even with the other bars down to half their
    // widths, the flags stand over the next heads and the heads alone keep
    // their white.
    const int roomPixels = static_cast<int>(std::floor(room / kTwipsPerPixel + 1e-9));
    int flagsLeast = 0;
    for (size_t i = 0; i < need.size(); ++i) flagsLeast += std::max(need[i], -base[i] / 2);
    const std::vector<int> widths = ValueBarWidths(flagsLeast <= roomPixels ? need : headNeed, base, roomPixels);
    for (size_t i = 0; i < bars.size(); ++i) {
        ValueRowStaff& r = row[bars[i]];
        r.place.width = r.base + PixelsToTwips(widths[i]);
    }
    // Each staff after the one before, as far from it as it stood.
    for (size_t k = 1; k < row.size(); ++k) {
        const Staff& before = frm.StaffLines(row[k - 1].index);
        const Staff& s = frm.StaffLines(row[k].index);
        row[k].place.left = row[k - 1].place.left + row[k - 1].place.width + (s.Left - (before.Left + before.Width));
    }
    return plan;
}

// The staves of the row go where `row` says, with the bar lines that close
// them, the time signatures on them and the notes on the staves that are
// not bars (with their beams).
void PlaceValueRow(LessonFrame& frm, const std::vector<ValueRowStaff>& row) {
    // What stands on each staff, found while every staff stands where it
    // was.
    struct Moves {
        std::vector<BarLine*> bars;
        std::vector<Metre*> metres;
    };
    std::vector<Moves> on(row.size());
    for (size_t k = 0; k < row.size(); ++k) {
        const Staff& s = frm.StaffLines(row[k].index);
        for (int b = 1; b <= frm.Bar.UBound(); ++b)
            if (frm.Bar.IsLoaded(b) && BarLineClosesStaff(frm.Bar(b), s)) on[k].bars.push_back(&frm.Bar(b));
        for (int m = 1; m <= frm.tmMeter.UBound(); ++m) {
            if (!frm.tmMeter.IsLoaded(m)) continue;
            Metre& metre = frm.tmMeter(m);
            if (metre.Left >= s.Left && metre.Left < s.Left + s.Width && metre.Top >= s.Top &&
                metre.Top < s.Top + s.Height)
                on[k].metres.push_back(&metre);
        }
    }
    for (size_t k = 0; k < row.size(); ++k) {
        const ValueRowStaff& r = row[k];
        Staff& s = frm.StaffLines(r.index);
        const double shift = r.place.left - s.Left;
        const double endShift = r.place.left + r.place.width - (s.Left + s.Width);
        if (shift == 0 && endShift == 0) continue;
        for (BarLine* bar : on[k].bars) bar->Left = bar->Left + endShift;
        for (Metre* metre : on[k].metres) metre->Left = metre->Left + shift;
        if (!r.bar) {
            const QString tag = QString::number(r.index);
            std::map<int, int> stems;
            for (tq::Note* n : OnStaff(frm.NoteSymbol, kNoteColumn, tag)) {
                const int before = n->StemPosition();
                n->Left = n->Left + shift;
                stems[before] = n->StemPosition();
            }
            if (!stems.empty()) FollowMovedStems(frm.BeamFlag, &frm.lblAs, tag, stems, kBeamColumn);
        }
        // Lines that ran to the staff's end run there still.
        if (ValueLinesReachEnd(s) && r.place.width > s.Width)
            s.LineWidth = static_cast<int>(std::ceil(r.place.width / kTwipsPerPixel - 1e-9)) - s.LineLeft;
        s.Left = r.place.left;
        s.Width = r.place.width;
    }
}

// Spaces the notes of staff r (with `added`, a note just added there,
// last) where the staff stands.
void SpaceValueBar(LessonFrame& frm, const ValueRowStaff& r, tq::Note* added) {
    const Staff& staff = frm.StaffLines(r.index);
    const std::vector<tq::Note*> order = Ordered(frm, r.index, added);
    const ValueBar bar = BarOf(frm, staff, r.place, r.noteLeft);
    const std::vector<double> lefts = ValueSpacedLefts(RoomsOf(order, ValueLinesRightAt(staff, r.place), bar), bar);
    // Where each stem stood, to where it goes. The note just added is under
    // no beam, and until now it stood at the first place, on the first
    // note's stem: it must not take that note's beam along.
    std::map<int, int> stems;
    for (size_t i = 0; i < order.size(); ++i) {
        const int before = order[i]->StemPosition();
        order[i]->Left = lefts[i];
        if (order[i] != added) stems[before] = order[i]->StemPosition();
    }
    FollowMovedStems(frm.BeamFlag, &frm.lblAs, QString::number(r.index), stems, kBeamColumn);
}

}  // namespace

void SpaceStaffByValue(LessonFrame& frm, int nStaffIndex, int nNoteLeft, tq::Note* added) {
    if (!frm.StaffLines.IsLoaded(nStaffIndex)) return;
    std::vector<ValueRowStaff> row = PlanValueRow(frm, nStaffIndex, added).row;
    // The bars that move or change their width are spaced again, and the
    // one pressed.
    std::vector<ValueRowStaff> spaced;
    for (ValueRowStaff& r : row) {
        if (r.index == nStaffIndex) r.noteLeft = nNoteLeft;
        const Staff& s = frm.StaffLines(r.index);
        if (r.index == nStaffIndex || (r.bar && (r.place.left != s.Left || r.place.width != s.Width)))
            spaced.push_back(r);
    }
    PlaceValueRow(frm, row);
    for (const ValueRowStaff& r : spaced) SpaceValueBar(frm, r, r.index == nStaffIndex ? added : nullptr);
}

void FitValueSpacedRows(LessonFrame& frm) {
    std::vector<double> rowsDone;
    for (int j = 1; j <= frm.StaffLines.UBound(); ++j) {
        const StaffPressRow* press = ValuePressRowOf(frm, j);
        if (!press || press->valueBarWidth <= 0 || !frm.StaffLines.IsLoaded(j) || !frm.StaffLines(j).Visible) continue;
        const double top = frm.StaffLines(j).Top;
        if (std::find(rowsDone.begin(), rowsDone.end(), top) != rowsDone.end()) continue;
        rowsDone.push_back(top);
        // A row the frame does not bind stands as its notes had it.
        const ValueRowPlan plan = PlanValueRow(frm, j, nullptr);
        if (!plan.bound) continue;
        const std::vector<ValueRowStaff>& row = plan.row;
        std::vector<ValueRowStaff> moved;
        for (const ValueRowStaff& r : row) {
            const Staff& s = frm.StaffLines(r.index);
            if (r.bar && (r.place.left != s.Left || r.place.width != s.Width)) moved.push_back(r);
        }
        PlaceValueRow(frm, row);
        for (const ValueRowStaff& r : moved) SpaceValueBar(frm, r, nullptr);
    }
}

double ValueSpacedLeftOfNew(LessonFrame& frm, int nStaffIndex, int nNoteLeft, tq::Note& preview) {
    if (!frm.StaffLines.IsLoaded(nStaffIndex)) return preview.Left;
    const Staff& staff = frm.StaffLines(nStaffIndex);
    ValueStaffPlace place = ValueStaffPlaceOf(staff);
    for (const ValueRowStaff& r : PlanValueRow(frm, nStaffIndex, &preview).row)
        if (r.index == nStaffIndex) place = r.place;
    const std::vector<tq::Note*> order = Ordered(frm, nStaffIndex, &preview);
    const ValueBar bar = BarOf(frm, staff, place, nNoteLeft);
    return ValueSpacedLefts(RoomsOf(order, ValueLinesRightAt(staff, place), bar), bar).back();
}

std::vector<int> RhythmOnStaff(const LessonFrame& frm, int nStaffIndex) {
    std::vector<const tq::Note*> notes;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == QString::number(nStaffIndex))
            notes.push_back(&frm.NoteSymbol(i));
    std::stable_sort(notes.begin(), notes.end(), [](const tq::Note* a, const tq::Note* b) { return a->Left < b->Left; });
    std::vector<int> ticks;
    for (const tq::Note* n : notes) ticks.push_back(n->noteValue());
    return ticks;
}

std::vector<double> LeftsInTimedBars(const Staff& staff, const std::vector<tq::Note*>& order, int nNoteLeft,
                                     const NoteOptions& options, const ControlArray<BarLine>& bars, bool* roomless) {
    const size_t count = order.size();
    // The shown bar lines' inks, left to right, as spans across the staff.
    std::vector<std::pair<double, double>> lines;
    for (int b = 1; b <= bars.UBound(); ++b) {
        if (!bars.IsLoaded(b) || !bars(b).Visible) continue;
        QRectF ink;
        for (const QRectF& r : bars(b).InkRects()) ink |= r;
        if (!ink.isNull()) lines.emplace_back(ink.left(), ink.right());
    }
    std::sort(lines.begin(), lines.end());
    // A copy's bars are those of the rhythm it copies (the last ends at the
    // last bar line), and each copied note's place is that of the note it
    // copies; a note the rhythm does not have comes after the note before it.
    const bool copying = options.nBarLineTicks > 0 && !options.nCopiedTicks.empty() && !lines.empty();
    const size_t lastBar = copying ? lines.size() - 1 : lines.size();
    std::vector<int> readBars;
    CopyReading reading;
    if (copying) {
        std::vector<int> ticks;
        for (const tq::Note* n : order) ticks.push_back(n->noteValue());
        readBars = BarsOfCopy(options.nCopiedTicks, ticks, options.nBarLineTicks);
        reading = ReadCopyAsWritten(options.nCopiedTicks, ticks, options.nBarLineTicks);
    }
    const auto copiedPlace = [&](size_t k) {
        const int of = reading.given[k];
        if (of >= 0)
            return RhythmicLeftAfter(staff, {options.nCopiedTicks.begin(), options.nCopiedTicks.begin() + of}, nNoteLeft,
                                     options, bars);
        const double first = RhythmicLeftAfter(staff, {}, nNoteLeft, options, bars);
        if (k == 0) return first;
        return RhythmicLeftAfter(staff, {order[k - 1]->noteValue()}, nNoteLeft, options, bars) - first;
    };
    // Each note's place by time, its ink's reach left and right of its Left,
    // and the bar its start time falls in (a copy's: the bar it is read in).
    std::vector<double> wanted, inkLeft, inkRight;
    std::vector<size_t> byTime;
    std::vector<tq::Note*> before;
    int ticks = 0;
    for (tq::Note* n : order) {
        const size_t k = wanted.size();
        if (!copying)
            wanted.push_back(RhythmicLeft(staff, before, nNoteLeft, options, bars));
        else if (reading.given[k] >= 0 || k == 0)
            wanted.push_back(copiedPlace(k));
        else
            wanted.push_back(wanted[k - 1] + copiedPlace(k));
        // A note's ink lies on the pixels its Left falls in: measured at its
        // place by time, it is the same at every whole pixel from there.
        const double kept = n->Left;
        n->Left = wanted.back();
        const QRectF ink = InkWithFlags(*n);
        n->Left = kept;
        inkLeft.push_back(ink.isNull() ? 0 : ink.left() - wanted.back());
        inkRight.push_back(ink.isNull() ? 0 : ink.right() - wanted.back());
        if (copying)
            byTime.push_back(std::min(static_cast<size_t>(readBars[k]), lastBar));
        else
            byTime.push_back(options.nBarLineTicks > 0
                                 ? std::min(static_cast<size_t>(ticks / options.nBarLineTicks), lines.size())
                                 : lines.size());
        ticks += n->noteValue();
        before.push_back(n);
    }
    if (count == 0) return wanted;
    // Where ink may stand in bar b: from the bar line before it (the first
    // bar: from its first note's place) to the bar line after it (the last:
    // no end).
    const auto opens = [&](size_t b) {
        return b == 0 ? wanted[0] + inkLeft[0] : lines[b - 1].second + kRoomBesideBarLine;
    };
    const auto closes = [&](size_t b) {
        return b < lines.size() ? lines[b].first - kRoomBesideBarLine : std::numeric_limits<double>::infinity();
    };
    // The least distance from note k's Left to the next one's.
    const auto step = [&](size_t k) { return inkRight[k] + kInkClear - inkLeft[k + 1]; };
    // Note k's places are its place by time moved by whole pixels: the
    // nearest of them at or after x, and at or before x.
    const auto atOrAfter = [&](size_t k, double x) { return wanted[k] + PixelEdgeAtOrAfter(x - wanted[k]); };
    const auto atOrBefore = [&](size_t k, double x) { return wanted[k] + PixelEdgeAtOrBefore(x - wanted[k]); };
    const auto leastAfter = [&](size_t k, size_t b, const std::vector<double>& lefts) {
        double x = opens(b) - inkLeft[k];
        if (k > 0) x = std::max(x, lefts[k - 1] + step(k - 1));
        return atOrAfter(k, x);
    };
    // Each note's bar: its own, or the next where the notes before it,
    // closed up from their bars' openings, leave it no room in its own.
    std::vector<size_t> bar(count);
    std::vector<double> packed(count);
    for (size_t k = 0; k < count; ++k) {
        size_t b = k == 0 ? byTime[0] : std::max(byTime[k], bar[k - 1]);
        packed[k] = leastAfter(k, b, packed);
        while (b < lastBar && packed[k] + inkRight[k] > closes(b)) packed[k] = leastAfter(k, ++b, packed);
        bar[k] = b;
        if (roomless && packed[k] + inkRight[k] > closes(b)) *roomless = true;
    }
    // Every note at its place by time or right of it where the bar line or
    // the note before pushes it, then left where the bar line or the note
    // after pulls it: never left of its packed place, so none leaves its bar.
    std::vector<double> lefts(count);
    for (size_t k = 0; k < count; ++k) lefts[k] = std::max(wanted[k], leastAfter(k, bar[k], lefts));
    for (size_t k = count; k-- > 0;) {
        double most = closes(bar[k]) - inkRight[k];
        if (k + 1 < count) most = std::min(most, lefts[k + 1] - step(k));
        if (lefts[k] > most) lefts[k] = atOrBefore(k, most);
    }
    return lefts;
}

}  // namespace tq
