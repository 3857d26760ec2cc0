#pragma once
// The accidentals of one column of notes (a chord or a harmonic interval),
// staggered so that none touches another, a head or a leger line of the
// column: the highest accidental stands nearest the heads, then the lowest,
// then the next highest and so on, each as near the heads as it can stand.
#include <QPointF>
#include <QRectF>
#include <utility>
#include <vector>

#include "symbols/glyphs.h"

namespace tq::symbols {

// Accidentals keep this much room from one another: two white pixels at 1x.
inline constexpr double kAccidentalClearance = 30.0;

struct ColumnAccidental {
    QRectF ink;     // the note's accidentals at their nearest place, right edge against its head
    double headY;   // the centre of the note's head: the order of the stagger
    // The glyphs of the signs, each with the top left corner of its box,
    // where `ink` stands.
    std::vector<std::pair<Glyph, QPointF>> glyphs;
};

// How far (zero or less) each accidental moves left, in the order given.
// `obstacles` are the heads, stems and leger lines of the column, each
// widened by the room an accidental keeps from it; an accidental keeps
// kAccidentalClearance from the accidentals placed before it, beside, above
// and below them. `frame` is where (0, 0) of the inks stands in the frame:
// an accidental kept clear of an obstacle or another sign ends on a whole
// pixel of the frame, so that the room it
// keeps is white pixels however the column falls on the pixel grid, not a
// fraction of one smeared grey by antialiasing on both sides; and it moves
// on left, by less than a pixel, to where its glyphs are drawn solid.
std::vector<double> StaggerAccidentals(const std::vector<ColumnAccidental>& accidentals,
                                       const std::vector<QRectF>& obstacles, QPointF frame);

}  // namespace tq::symbols
