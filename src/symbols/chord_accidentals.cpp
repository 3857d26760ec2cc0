#include "symbols/chord_accidentals.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "symbols/engraving.h"

namespace tq::symbols {

namespace {

// Edges closer than this count as touching, not crowding: a rectangle moved
// to stand against another may land a rounding error past its edge.
constexpr double kTolerance = 1e-6;

// Whether `ink` comes nearer than `room` to `other` from the left or right
// while they overlap in height.
bool Crowds(const QRectF& ink, const QRectF& other, double room) {
    if (ink.bottom() <= other.top() + kTolerance || other.bottom() <= ink.top() + kTolerance) return false;
    return ink.left() < other.right() + room - kTolerance && other.left() < ink.right() + room - kTolerance;
}

}  // namespace

std::vector<double> StaggerAccidentals(const std::vector<ColumnAccidental>& accidentals,
                                       const std::vector<QRectF>& obstacles, QPointF frame) {
    const size_t n = accidentals.size();
    std::vector<size_t> byHeight(n);
    std::iota(byHeight.begin(), byHeight.end(), size_t{0});
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [&](size_t a, size_t b) { return accidentals[a].headY < accidentals[b].headY; });
    // Highest, lowest, second highest, second lowest ...
    std::vector<size_t> order;
    for (size_t top = 0, bottom = n; top < bottom;) {
        order.push_back(byHeight[top++]);
        if (top < bottom) order.push_back(byHeight[--bottom]);
    }

    // An accidental that must keep clear of an obstacle ends at or left of
    // the whole pixel where the obstacle's room begins.
    std::vector<QRectF> onPixels = obstacles;
    for (QRectF& o : onPixels) o.setLeft(PixelLeftOf(o.left() + kTolerance, frame.x()));

    std::vector<double> shift(n, 0.0);
    std::vector<QRectF> placed;
    for (size_t i : order) {
        QRectF ink = accidentals[i].ink;
        // Moving left past one thing may bring it against another: go on
        // until nothing is crowded and the glyphs are solid. Every move is to
        // the left, so it ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRectF& o : onPixels)
                if (Crowds(ink, o, 0.0)) {
                    ink.moveRight(o.left());
                    moved = true;
                }
            for (const QRectF& p : placed) {
                // The sign placed before, out to the edges of the pixels
                // its ink touches, and its room beyond them on every side:
                // white pixels however the column falls on the grid, above
                // and below it as well as beside it.
                QRectF room = p;
                room.setLeft(PixelLeftOf(p.left() + kTolerance, frame.x()) - kAccidentalClearance);
                room.setTop(PixelLeftOf(p.top() + kTolerance, frame.y()) - kAccidentalClearance);
                room.setBottom(-PixelLeftOf(-p.bottom() + kTolerance, -frame.y()) + kAccidentalClearance);
                if (Crowds(ink, room, 0.0)) {
                    ink.moveRight(room.left());
                    moved = true;
                }
            }
            if (moved) continue;
            std::vector<std::pair<Glyph, QPointF>> glyphs = accidentals[i].glyphs;
            for (auto& glyph : glyphs) glyph.second.rx() += ink.left() - accidentals[i].ink.left();
            const double solid = SolidShift(glyphs, frame);
            if (solid < -kTolerance) {
                ink.translate(solid, 0);
                moved = true;
            }
        }
        shift[i] = ink.left() - accidentals[i].ink.left();
        placed.push_back(ink);
    }
    return shift;
}

}  // namespace tq::symbols
