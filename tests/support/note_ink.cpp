#include "support/note_ink.h"

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QRegion>

#include <cmath>
#include <vector>

#include "symbols/note.h"

namespace tqtest {

using tq::Note;

namespace {

// A pixel counts as white while it carries less than a tenth of the ink.
constexpr int kInkAlpha = 25;

// A note as it draws itself at 1x, alone, placed in its frame's pixels.
struct DrawnNote {
    explicit DrawnNote(const Note& shown) : at(shown.pos()), img(shown.size(), QImage::Format_ARGB32_Premultiplied) {
        img.fill(Qt::transparent);
        const_cast<Note&>(shown).render(&img, QPoint(), QRegion(), QWidget::DrawChildren);  // drawing is not const
    }
    bool Ink(int x, int y) const {
        const QPoint p = QPoint(x, y) - at;
        return img.rect().contains(p) && qAlpha(img.pixel(p)) >= kInkAlpha;
    }
    QPoint at;
    QImage img;
};

// The rows and the columns, in frame pixels, that a sign's box covers.
struct PixelBox {
    explicit PixelBox(const QRectF& r)
        : left(static_cast<int>(std::floor(r.left() / 15))), right(static_cast<int>(std::ceil(r.right() / 15)) - 1),
          top(static_cast<int>(std::floor(r.top() / 15))), bottom(static_cast<int>(std::ceil(r.bottom() / 15)) - 1) {}
    int left, right, top, bottom;
};

}  // namespace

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
        if (sign < 0) continue;
        for (int x = sign + 1; x < end; ++x)
            if (drawn.Ink(x, y)) {
                if (fewest < 0 || x - sign - 1 < fewest) fewest = x - sign - 1;
                break;
            }
    }
    return fewest;
}

int WhitePixelsBeforeTheSign(const Note& n, const Note& before) {
    const std::vector<QRectF> signs = n.AccidentalRects();
    if (signs.empty()) return -1;
    const DrawnNote drawn(n), other(before);
    const PixelBox box(signs.front());
    int fewest = -1;
    for (int y = box.top; y <= box.bottom; ++y) {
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

}  // namespace tqtest
