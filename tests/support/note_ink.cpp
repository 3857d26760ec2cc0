/*
 * Measures the ink of controls by drawing them into images and examining the pixels: white gaps
 * between signs, separate pieces, and spots too faint to read. Rectangles come in twips of the
 * frame, 15 to a pixel; PixelBox turns them into pixel ranges, and DrawnNote renders a control and
 * answers for frame coordinates, so two controls can be compared although each is drawn alone.
 * PaintedInk goes the other way, from painted pixels back to a rectangle in twips. The gap
 * functions differ in what they return when nothing is found, so callers must know which one they
 * use.
 */
#include "support/note_ink.h"

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "symbols/note.h"

namespace tqtest {

using tq::Note;

namespace {

// A pixel counts as white while it carries less than a tenth of the ink.
constexpr int kInkAlpha = tqtest::kTenthInk;

// A grey pixel must have a dark one beside it.
constexpr int kGreyAlpha = 102;
// 204 is 80% of the full alpha of 255, and the 102 above is 40%.
constexpr int kDarkAlpha = 204;

// A control as it draws itself at 1x, alone, placed in its frame's pixels.
struct DrawnNote {
    // On a transparent image the alpha tells how much ink covers a pixel whatever its colour, so
    // red and black signs measure alike.
    explicit DrawnNote(const tq::Control& shown)
        : at(shown.pos()), img(shown.size(), QImage::Format_ARGB32_Premultiplied) {
        img.fill(Qt::transparent);
        // Leaving out DrawWindowBackground matters: a painted background would make blank pixels
        // opaque and count them as ink.
        const_cast<tq::Control&>(shown).render(&img, QPoint(), QRegion(), QWidget::DrawChildren);  // drawing is not const
    }
    // Takes frame pixels and gives 0 outside the control, so scans may run past its edges without
    // checks of their own.
    int Alpha(int x, int y) const {
        const QPoint p = QPoint(x, y) - at;
        return img.rect().contains(p) ? qAlpha(img.pixel(p)) : 0;
    }
    bool Ink(int x, int y, int faintest = kInkAlpha) const { return Alpha(x, y) >= faintest; }
    QPoint at;
    QImage img;
};

// The rows and the columns, in frame pixels, that a sign's box covers.
struct PixelBox {
    // Both ends are inclusive, and a pixel partly covered belongs to the box. From 610 to 650
    // twips gives columns 40 to 43; a right edge at exactly 645 gives 42 as the last, since column
    // 43 is merely touched.
    explicit PixelBox(const QRectF& r)
        : left(static_cast<int>(std::floor(r.left() / 15))), right(static_cast<int>(std::ceil(r.right() / 15)) - 1),
          top(static_cast<int>(std::floor(r.top() / 15))), bottom(static_cast<int>(std::ceil(r.bottom() / 15)) - 1) {}
    int left, right, top, bottom;
};

}  // namespace

// Counts whole columns only: with `before` ending at 640 and `after` starting at 700, columns 43
// to 45 are free, so 46 - 43 = 3. The 1e-9 keeps an edge that lies on a pixel border from being
// rounded over to the next column. Overlapping boxes can give a negative number.
int WhiteColumnsBetween(const QRectF& before, const QRectF& after) {
    return static_cast<int>(std::floor(after.left() / 15 + 1e-9) - std::ceil(before.right() / 15 - 1e-9));
}

// Works row by row within the last sign's box, from the sign's rightmost ink to the next ink in
// the same row, and keeps the smallest gap. The result is -1 when there is no sign, or when no row
// has ink on both sides.
int WhitePixelsAfterTheSign(const Note& n) {
    const std::vector<QRectF> signs = n.AccidentalRects();
    if (signs.empty()) return -1;
    const DrawnNote drawn(n);
    const PixelBox box(signs.back());
    const int end = drawn.at.x() + drawn.img.width();
    int fewest = -1;
    for (int y = box.top; y <= box.bottom; ++y) {
        int sign = -1;
        for (int x = box.left; x <= box.right; ++x)
            if (drawn.Ink(x, y)) sign = x;
        // A row where the sign has no ink says nothing about the gap.
        if (sign < 0) continue;
        for (int x = sign + 1; x < end; ++x)
            if (drawn.Ink(x, y)) {
                // With the sign's last ink at x = 50 and the next at 53, the two columns between
                // them are white: 53 - 50 - 1 = 2.
                if (fewest < 0 || x - sign - 1 < fewest) fewest = x - sign - 1;
                break;
            }
    }
    return fewest;
}

// The mirror of WhitePixelsAfterTheSign: it starts from the leftmost ink of the first sign and
// looks left, but for the ink of the other note. If that note has no ink to the left in these
// rows, the result is -1.
int WhitePixelsBeforeTheSign(const Note& n, const Note& before) {
    const std::vector<QRectF> signs = n.AccidentalRects();
    if (signs.empty()) return -1;
    const DrawnNote drawn(n), other(before);
    const PixelBox box(signs.front());
    int fewest = -1;
    for (int y = box.top; y <= box.bottom; ++y) {
        // One past the box stands for "no ink in this row"; going from right to left, the last hit
        // is the leftmost.
        int sign = box.right + 1;
        for (int x = box.right; x >= box.left; --x)
            if (drawn.Ink(x, y)) sign = x;
        if (sign > box.right) continue;
        for (int x = sign - 1; x >= other.at.x(); --x)
            if (other.Ink(x, y)) {
                if (fewest < 0 || sign - x - 1 < fewest) fewest = sign - x - 1;
                break;
            }
    }
    return fewest;
}

// Distance is counted in square rings, so a diagonal neighbour is as near as one at the side. Ink
// in ring r means r - 1 white pixels between, and touching ink gives 0. The result is -1 when none
// of b's ink lies within `reach`. The rings stop once they cannot beat the smallest gap so far,
// which keeps the search short.
int WhitePixelsBetween(const tq::Control& a, const QRectF& part, const tq::Control& b, int reach) {
    const DrawnNote first(a), second(b);
    const PixelBox box(part);
    int fewest = -1;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            if (!first.Ink(x, y)) continue;
            // The nearest of b's ink, ring by ring outward.
            for (int r = 1; r <= reach && (fewest < 0 || r - 1 < fewest); ++r) {
                bool found = false;
                for (int dy = -r; dy <= r && !found; ++dy)
                    for (int dx = -r; dx <= r && !found; ++dx)
                        found = (std::abs(dx) == r || std::abs(dy) == r) && second.Ink(x + dx, y + dy);
                if (found) {
                    fewest = r - 1;
                    break;
                }
            }
        }
    return fewest;
}

// The answer runs from -1 to 4: -1 where both draw on the same pixel, 0 where they touch, and 4
// for four or more, as ink further away is not looked for. `faintest` is the lowest alpha that
// counts as ink, for both controls.
int WhitePixelsBetweenWhole(const tq::Control& a, const tq::Control& b, int faintest) {
    constexpr int kFar = 4;
    const DrawnNote one(a), other(b);
    int fewest = kFar;
    for (int y = 0; y < one.img.height(); ++y)
        for (int x = 0; x < one.img.width(); ++x) {
            const QPoint p = one.at + QPoint(x, y);
            if (!one.Ink(p.x(), p.y(), faintest)) continue;
            for (int dy = -kFar; dy <= kFar; ++dy)
                for (int dx = -kFar; dx <= kFar; ++dx)
                    if (other.Ink(p.x() + dx, p.y() + dy, faintest))
                        fewest = std::min(fewest, dx == 0 && dy == 0 ? -1 : std::max(std::abs(dx), std::abs(dy)) - 1);
        }
    return fewest;
}

// Pixels up to `white` steps apart join into one piece, since d steps leave d - 1 white pixels
// between them. With 1, only touching pixels join, corners included; with 2, a single white pixel
// no longer separates.
int InkPiecesApart(const tq::Control& c, int white) {
    const DrawnNote drawn(c);
    const int w = drawn.img.width(), h = drawn.img.height();
    std::vector<bool> seen(static_cast<size_t>(w * h), false);
    auto index = [w](int x, int y) { return static_cast<size_t>(y * w + x); };
    auto ink = [&](int x, int y) { return drawn.Ink(drawn.at.x() + x, drawn.at.y() + y); };
    int pieces = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[index(x0, y0)] || !ink(x0, y0)) continue;
            ++pieces;
            // One piece: the ink pixels with fewer than `white` white
            // pixels between them.
            std::vector<std::pair<int, int>> todo = {{x0, y0}};
            seen[index(x0, y0)] = true;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                for (int dy = -white; dy <= white; ++dy)
                    for (int dx = -white; dx <= white; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || nx >= w || ny < 0 || ny >= h || seen[index(nx, ny)] || !ink(nx, ny)) continue;
                        // Marked when queued, not when taken out, so that a pixel reached from
                        // several neighbours enters the list once.
                        seen[index(nx, ny)] = true;
                        todo.push_back({nx, ny});
                    }
            }
        }
    return pieces;
}

// Compares in twips against the control's whole-pixel geometry: at pixel 40 with width 10, ink may
// run from 600 to 750. The small allowance absorbs floating-point error only.
bool InsideItsBox(const tq::Control& c, const QRectF& ink) {
    constexpr double kRounding = 0.01;
    const QRect g = c.geometry();
    const QRectF box(g.x() * 15.0, g.y() * 15.0, g.width() * 15.0, g.height() * 15.0);
    return ink.left() >= box.left() - kRounding && ink.right() <= box.right() + kRounding &&
           ink.top() >= box.top() - kRounding && ink.bottom() <= box.bottom() + kRounding;
}

// Counts pixels at least 40% dark that have no pixel at least 80% dark among themselves and their
// eight neighbours. Soft edges of a solid stroke therefore pass, while a stroke that is grey
// throughout is counted. Neighbours outside the box are looked at too.
int FaintPixels(const tq::Control& c, const QRectF& ink) {
    const DrawnNote drawn(c);
    const PixelBox box(ink);
    int faint = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            if (drawn.Alpha(x, y) < kGreyAlpha) continue;
            bool dark = false;
            for (int dy = -1; dy <= 1 && !dark; ++dy)
                for (int dx = -1; dx <= 1 && !dark; ++dx) dark = drawn.Alpha(x + dx, y + dy) >= kDarkAlpha;
            if (!dark) ++faint;
        }
    return faint;
}

namespace {

// The separate pieces of ink within `ink` (pixels that touch, sides or
// corners), each with whether it holds a pixel at least 80% dark.
std::vector<bool> InkPieces(const tq::Control& c, const QRectF& ink) {
    const DrawnNote drawn(c);
    const PixelBox box(ink);
    const int w = box.right - box.left + 1, h = box.bottom - box.top + 1;
    std::vector<bool> pieces;
    // A box that covers no pixel has no pieces; returning here also keeps a negative size out of
    // the vector.
    if (w <= 0 || h <= 0) return pieces;
    std::vector<bool> seen(static_cast<size_t>(w * h), false);
    auto index = [&](int x, int y) { return static_cast<size_t>((y - box.top) * w + (x - box.left)); };
    for (int y0 = box.top; y0 <= box.bottom; ++y0)
        for (int x0 = box.left; x0 <= box.right; ++x0) {
            if (seen[index(x0, y0)] || !drawn.Ink(x0, y0)) continue;
            bool dark = false;
            std::vector<std::pair<int, int>> todo = {{x0, y0}};
            seen[index(x0, y0)] = true;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                // One dark pixel anywhere makes the whole piece dark.
                dark = dark || drawn.Alpha(x, y) >= kDarkAlpha;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // The fill stays inside the box, so two parts joined only by ink outside
                        // it count as separate pieces.
                        if (nx < box.left || nx > box.right || ny < box.top || ny > box.bottom) continue;
                        if (seen[index(nx, ny)] || !drawn.Ink(nx, ny)) continue;
                        seen[index(nx, ny)] = true;
                        todo.push_back({nx, ny});
                    }
            }
            pieces.push_back(dark);
        }
    return pieces;
}

}  // namespace

// Counts the pieces without a single dark pixel; an area without ink gives 0, so use InkParts to
// tell that there is ink at all.
int FaintParts(const tq::Control& c, const QRectF& ink) {
    const std::vector<bool> pieces = InkPieces(c, ink);
    return static_cast<int>(std::count(pieces.begin(), pieces.end(), false));
}

int InkParts(const tq::Control& c, const QRectF& ink) { return static_cast<int>(InkPieces(c, ink).size()); }

// Draws on white and judges by brightness, unlike the alpha tests above, so the colour matters:
// pure red has a grey value of 87 and counts, while pure yellow at 215 does not.
QRectF PaintedInk(tq::Control& c) {
    QImage img(c.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    c.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    // The limits start inside out, so the first ink pixel sets all four, and `right` still at -1
    // means that none was found.
    int left = img.width(), top = img.height(), right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 192) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    // The ends are inclusive, hence the + 1. For a control at x = 40 with ink in its columns 2 to
    // 5, left is 15 * 42 = 630 and the width 15 * 4 = 60.
    return {15.0 * (c.x() + left), 15.0 * (c.y() + top), 15.0 * (right - left + 1), 15.0 * (bottom - top + 1)};
}

}  // namespace tqtest
