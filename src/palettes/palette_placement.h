#pragma once
// Where a palette may stand on the screen: clear of the exercise in view,
// of the main window's bars and score bar, and of the other palettes, on
// the screen, as near to the place the lesson gives it as that allows.
#include <QRect>
#include <optional>
#include <vector>

namespace tq {

class frmTonquill;
class PaletteWindow;

// The place (top-left corner) nearest to `want`'s that puts a rectangle of
// `want`'s size wholly inside `screen` and clear of every obstacle; none
// when no such place exists.
std::optional<QPoint> NearestFreePlace(const QRect& want, const QRect& screen, const std::vector<QRect>& obstacles);

// The screen rectangles of the main window a palette keeps clear of: the
// window's title, menu, toolbar and score bar and its shown scroll bars,
// and what the lesson frame shows of the exercise.
struct WindowObstacles {
    std::vector<QRect> window;
    std::vector<QRect> exercise;
};
WindowObstacles ObstaclesOf(const frmTonquill& frm);

// A palette's frame on the screen, title bar and borders included, as the
// window manager draws it around the palette at its present place.
QRect PaletteFrame(const frmTonquill& frm, const PaletteWindow& p);

// Moves the palettes, the largest first, from their present places to the
// nearest places on the screen clear of the window's obstacles, of the
// other shown palettes and of each other. Where the screen has no such
// place, a palette keeps clear of all but the exercise; where it has none
// of those either, it is kept on the screen where it is.
void PlacePalettes(frmTonquill& frm, const std::vector<PaletteWindow*>& palettes);

}  // namespace tq
