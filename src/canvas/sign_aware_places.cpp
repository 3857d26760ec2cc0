#include "canvas/sign_aware_places.h"

#include <algorithm>
#include <cmath>

#include "platform/twips.h"
#include "symbols/engraving.h"

namespace tq {

namespace {

// Past this many pixels of overlap no sign reaches the ink before it (a
// head and the widest sign with its leger-line room are narrower): the
// places stand at the base step alone.
constexpr int kDeepestOverlap = -60;

// A column of the row: the notes in one place, their ink measured from
// their Left.
struct PlaceColumn {
    double place = 0;
    std::vector<Note*> notes;
    ChordInk ink;
};

// What the row's layout depends on, measured once.
struct RowGeometry {
    std::vector<PlaceColumn> columns;  // by place
    QRectF head;                       // a plain head from its Left: the places not written
    int lastPlace = 0;                 // the row's last place
    double linesRight = 0;
    int fewestBase = 0;                // the narrowest sound base step
    int barPixels = 0;                 // the bar line's width in whole pixels (0: no bar line)
    int clefWhite = 0;                 // whole pixels the first note keeps from the clef's room
    double firstLeft = 0;              // where place 1 stands after the clef's room (0: at origin + step)
};

// Where place 0 stands at this base step: after the clef's room, place 1
// stays where it is whatever the step.
double PlaceZero(const RowGeometry& geo, const PlaceRow& row, int base) {
    return geo.firstLeft > 0 ? geo.firstLeft - base : row.origin;
}

double RowPlaceOf(const Note& n) { return static_cast<double>(n.RhythmicOffset) / n.noteValue(); }

double BarRoomBetween(const PlaceRow& row, double from, double to) {
    return row.placesBeforeBar > 0 && from <= row.placesBeforeBar && to > row.placesBeforeBar ? row.barLineRoom : 0;
}

// The least Left at which ink starting `inkLeft` right of it leaves `white`
// whole pixels after ink ending at `right`: its edge on the pixel grid.
double LeftForWhite(double right, int white, double inkLeft) {
    return kTwipsPerPixel * (std::ceil(right / kTwipsPerPixel) + white) - inkLeft;
}

std::vector<PlaceColumn> PlaceColumnsOf(const std::vector<Note*>& notes) {
    std::vector<Note*> sorted;
    for (Note* n : notes)
        if (n->noteValue() > 0) sorted.push_back(n);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Note* a, const Note* b) { return RowPlaceOf(*a) < RowPlaceOf(*b); });
    std::vector<PlaceColumn> columns;
    for (Note* n : sorted) {
        if (columns.empty() || columns.back().place != RowPlaceOf(*n))
            columns.push_back({.place = RowPlaceOf(*n), .notes = {}, .ink = {}});
        PlaceColumn& c = columns.back();
        c.notes.push_back(n);
        const ChordInk own = InkOf({n});
        c.ink.all |= own.all.translated(-n->Left, 0);
        c.ink.signs |= own.signs.translated(-n->Left, 0);
    }
    return columns;
}

RowGeometry MeasurePlaceRow(const std::vector<Note*>& notes, const Note& plain, const Staff& staff,
                            const PlaceRow& row, const BarLine* bar) {
    RowGeometry geo;
    geo.columns = PlaceColumnsOf(notes);
    geo.head = plain.HeadRect().translated(-plain.Left, 0);
    geo.linesRight = LinesRight(staff);
    if (row.clefRight > 0) {
        geo.clefWhite = static_cast<int>(std::ceil(row.signClearance / kTwipsPerPixel));
        geo.firstLeft = PixelEdgeAtOrAfter(LeftForWhite(row.clefRight, geo.clefWhite,
                                                        geo.head.left() - symbols::kLegerOverhang));
    }
    // The places that fit at the widest step with nothing between them,
    // counted from the row's origin: the clef's room makes room for signs,
    // not for more places.
    const auto fits = [&](int place) {
        return row.origin + static_cast<double>(row.step) * place + BarRoomBetween(row, 0, place) + geo.head.right() <=
               geo.linesRight;
    };
    while (geo.lastPlace < 1000 && fits(geo.lastPlace + 1)) ++geo.lastPlace;
    // The narrowest sound step: plain notes keep between their leger lines
    // the white a sign keeps.
    geo.fewestBase = std::min(
        row.step, static_cast<int>(std::ceil(geo.head.width() + 2 * symbols::kLegerOverhang + row.signClearance)));
    if (bar) {
        QRectF line;
        for (const QRectF& r : bar->InkRects()) line |= r;
        geo.barPixels = static_cast<int>(std::ceil(line.width() / kTwipsPerPixel));
    }
    return geo;
}

// Where the row's columns stand at one base step, each sign keeping `white`
// pixels from the ink before it; and whether the row's last place still
// fits. A note's signs stand on the frame's pixel grid, so the notes stand
// on whole pixels too: their signs then keep the places they were measured
// in. The step runs on in twips, each note on the pixel nearest it.
struct LaidRow {
    std::vector<double> ideals;  // where each column would stand in twips
    std::vector<double> lefts;   // where it stands
    bool fits = false;
};

LaidRow LayOutRow(const RowGeometry& geo, const PlaceRow& row, int base, int white) {
    LaidRow laid;
    double ideal = PlaceZero(geo, row, base), place = 0;
    QRectF before;
    for (const PlaceColumn& c : geo.columns) {
        const double room = BarRoomBetween(row, place, c.place);
        ideal += base * (c.place - place) + room;
        if (before.isNull() && geo.firstLeft > 0 && !c.ink.all.isNull())
            // The first note's sign keeps clear of the clef's room too.
            ideal = std::max(ideal, PixelEdgeAtOrAfter(LeftForWhite(row.clefRight, geo.clefWhite, c.ink.all.left())));
        else if (!before.isNull() && !c.ink.all.isNull()) {
            if (room > 0 && geo.barPixels > 0)
                // The white between the two holds the bar line clear of both.
                ideal = std::max(ideal, PixelEdgeAtOrAfter(LeftForWhite(
                                                before.right(), 2 * std::max(white, 1) + geo.barPixels, c.ink.all.left())));
            else if (SignsFace(c.ink, before))
                ideal = std::max(ideal, PixelEdgeAtOrAfter(LeftForWhite(before.right(), white, c.ink.signs.left())));
        }
        const double at = NearestPixelEdge(ideal);
        laid.ideals.push_back(ideal);
        laid.lefts.push_back(at);
        if (!c.ink.all.isNull()) before = c.ink.all.translated(at, 0);
        place = c.place;
    }
    // The last place's ink stays on the lines: its note's as written, or a
    // plain note's with a leger line, as one pressed there later may have.
    const bool lastWritten = place >= geo.lastPlace && !geo.columns.empty() && !geo.columns.back().ink.all.isNull();
    const double last = place >= geo.lastPlace
                            ? ideal
                            : ideal + base * (geo.lastPlace - place) + BarRoomBetween(row, place, geo.lastPlace);
    const double inkRight =
        lastWritten ? geo.columns.back().ink.all.right() : geo.head.right() + symbols::kLegerOverhang;
    laid.fits = NearestPixelEdge(last) + inkRight <= geo.linesRight;
    return laid;
}

struct RowSpacing {
    int base = 0;
    int white = 0;
};

// The widest base step at which the row fits with the row's white before
// every sign; else the same whole pixels fewer for every sign at the
// narrowest sound step.
RowSpacing ChooseSpacing(const RowGeometry& geo, const PlaceRow& row) {
    const int most = static_cast<int>(std::ceil(row.signClearance / kTwipsPerPixel));
    for (int white = most; white >= kDeepestOverlap; --white) {
        if (LayOutRow(geo, row, row.step, white).fits) return {row.step, white};
        if (!LayOutRow(geo, row, geo.fewestBase, white).fits) continue;
        int fits = geo.fewestBase, fails = row.step;
        while (fails - fits > 1) {
            const int mid = (fits + fails) / 2;
            (LayOutRow(geo, row, mid, white).fits ? fits : fails) = mid;
        }
        return {fits, white};
    }
    return {row.step, kDeepestOverlap};
}

// The Left of `place` after the laid-out columns, with no extra.
double PlaceLeftAfter(const RowGeometry& geo, const PlaceRow& row, const LaidRow& laid, int base, double place) {
    double ideal = PlaceZero(geo, row, base), from = 0;
    for (size_t k = 0; k < geo.columns.size() && geo.columns[k].place <= place; ++k) {
        if (geo.columns[k].place == place) return laid.lefts[k];
        ideal = laid.ideals[k];
        from = geo.columns[k].place;
    }
    return NearestPixelEdge(ideal + base * (place - from) + BarRoomBetween(row, from, place));
}

// The index of the bar line that stands on `staff`, 0 when none does.
int BarLineOnStaff(const ControlArray<BarLine>& bars, const Staff& staff) {
    for (int b = 1; b <= bars.UBound(); ++b) {
        if (!bars.IsLoaded(b) || !bars(b).Visible) continue;
        QRectF line;
        for (const QRectF& r : bars(b).InkRects()) line |= r;
        if (line.isNull()) continue;
        const double middle = line.center().y();
        if (middle > staff.Top && middle < staff.Top + staff.Height && line.left() >= staff.Left &&
            line.left() < staff.Left + staff.Width)
            return b;
    }
    return 0;
}

// The bar line in the middle of the white between the last place before it
// and the first after it, its line on whole pixels.
void PlaceBarLineAmongPlaces(BarLine& bar, const RowGeometry& geo, const PlaceRow& row, const LaidRow& laid,
                             int base) {
    const double pb = row.placesBeforeBar;
    QRectF before, after;
    for (size_t k = 0; k < geo.columns.size(); ++k) {
        const PlaceColumn& c = geo.columns[k];
        if (c.place == pb) before = c.ink.all.translated(laid.lefts[k], 0);
        if (c.place > pb && after.isNull()) after = c.ink.all.translated(laid.lefts[k], 0);
    }
    if (before.isNull()) before = geo.head.translated(PlaceLeftAfter(geo, row, laid, base, pb), 0);
    if (after.isNull()) after = geo.head.translated(PlaceLeftAfter(geo, row, laid, base, pb + 1), 0);
    QRectF line;
    for (const QRectF& r : bar.InkRects()) line |= r;
    const int first = static_cast<int>(std::ceil(before.right() / kTwipsPerPixel));
    const int end = static_cast<int>(std::floor(after.left() / kTwipsPerPixel));
    const int pixel = first + (end - first - geo.barPixels) / 2;
    bar.Left = bar.Left + (kTwipsPerPixel * pixel - line.left());
}

}  // namespace

ChordInk InkOf(const std::vector<Note*>& chord) {
    ChordInk ink;
    for (const Note* n : chord) {
        if (!n->Visible) continue;
        ink.all |= n->InkRect();
        for (const QRectF& a : n->AccidentalRects()) ink.signs |= a;
    }
    return ink;
}

bool SignsFace(const ChordInk& ink, const QRectF& before) {
    return !ink.signs.isNull() && ink.signs.top() < before.bottom() && ink.signs.bottom() > before.top();
}

double LinesRight(const Staff& staff) {
    return staff.Left + std::min(PixelsToTwips(staff.LineLeft + staff.LineWidth), staff.Width.v());
}

void PlaceBySigns(const std::vector<Note*>& notes, ControlArray<BarLine>& bars, const Staff& staff,
                  const PlaceRow& row) {
    if (notes.empty()) return;
    // Measured on whole pixels, as they will stand.
    for (Note* n : notes) n->Left = NearestPixelEdge(n->Left);
    const int b = row.placesBeforeBar > 0 ? BarLineOnStaff(bars, staff) : 0;
    BarLine* bar = b ? &bars(b) : nullptr;
    const RowGeometry geo = MeasurePlaceRow(notes, *notes.front(), staff, row, bar);
    if (geo.columns.empty()) return;
    const RowSpacing s = ChooseSpacing(geo, row);
    const LaidRow laid = LayOutRow(geo, row, s.base, s.white);
    for (size_t k = 0; k < geo.columns.size(); ++k)
        for (Note* n : geo.columns[k].notes) n->Left = laid.lefts[k];
    if (bar) PlaceBarLineAmongPlaces(*bar, geo, row, laid, s.base);
}

std::optional<double> NextPlaceLeft(const std::vector<Note*>& notes, const Note& added, double place,
                                    const ControlArray<BarLine>& bars, const Staff& staff, const PlaceRow& row) {
    return PlaceLefts(notes, added, {place}, bars, staff, row).front();
}

std::vector<std::optional<double>> PlaceLefts(const std::vector<Note*>& notes, const Note& added,
                                              const std::vector<double>& places, const ControlArray<BarLine>& bars,
                                              const Staff& staff, const PlaceRow& row) {
    const int b = row.placesBeforeBar > 0 ? BarLineOnStaff(bars, staff) : 0;
    const RowGeometry geo = MeasurePlaceRow(notes, added, staff, row, b ? &bars(b) : nullptr);
    std::vector<std::optional<double>> lefts(places.size());
    if (std::none_of(places.begin(), places.end(), [&](double p) { return p <= geo.lastPlace; })) return lefts;
    const RowSpacing s = ChooseSpacing(geo, row);
    const LaidRow laid = LayOutRow(geo, row, s.base, s.white);
    lefts.clear();
    for (double place : places)
        lefts.push_back(place > geo.lastPlace ? std::nullopt
                                              : std::optional<double>(PlaceLeftAfter(geo, row, laid, s.base, place)));
    return lefts;
}

}  // namespace tq
