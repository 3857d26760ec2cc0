#include "canvas/bar_line_place.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

#include "platform/numeric.h"

namespace tq {

namespace {

// The bar line's place beside the note before it when nothing is in the way:
// inside the note's box, as a bar line stands after a note elsewhere.
constexpr double kInsideNoteEdge = 30;

}  // namespace

int BarLineLeftBetween(const BarLine& bar, const Note& before, const Note& after) {
    QRectF line;
    for (const QRectF& r : bar.InkRects()) line |= r;
    // Where the line stands against the bar line's Left, and its half width.
    const double offset = line.center().x() - bar.Left;
    const double half = line.width() / 2;

    const double inkBefore = before.InkRect().right();
    const double inkAfter = after.InkRect().left();
    // Whole twips that keep the clear space on either side.
    const int lowest = static_cast<int>(std::ceil(inkBefore + kBarLineClearOfNotes + half - offset));
    const int highest = static_cast<int>(std::floor(inkAfter - kBarLineClearOfNotes - half - offset));
    if (lowest > highest) return RoundHalfEven((inkBefore + inkAfter) / 2 - offset);
    return std::clamp(RoundHalfEven(before.Left + before.Width - kInsideNoteEdge), lowest, highest);
}

}  // namespace tq
