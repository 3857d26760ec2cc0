#pragma once
// Where a palette may stand on the screen: clear of the exercise in view,
// of the main window's bars and score bar, and of the other palettes, on
// the screen, as near to the place the lesson gives it as that allows.
#include <QMargins>
#include <QRect>
#include <optional>
#include <vector>

namespace tq {

class LessonFrame;
class PaletteWindow;

// The place (top-left corner) nearest to `want`'s that puts a rectangle of
// `want`'s size wholly inside `screen` and clear of every obstacle; none
// when no such place exists.
std::optional<QPoint> NearestFreePlace(const QRect& want, const QRect& screen, const std::vector<QRect>& obstacles);

// How a place's cover of the spared rectangles is weighed: by the pixels
// it hides of them (the sum of its overlaps), or by how many of them it
// touches, the fewer pixels of equal counts; a thin answer line counts as
// much as a staff.
enum class Cover { Pixels, Items };

// The place for a rectangle of `want`'s size wholly inside `screen`, clear
// of every `kept` rectangle, that covers the least of the `spared` ones,
// weighed by `cover`, the nearest to want's of equals; none when no place
// clears the kept ones.
std::optional<QPoint> LeastCoveringPlace(const QRect& want, const QRect& screen, const std::vector<QRect>& kept,
                                         const std::vector<QRect>& spared, Cover cover = Cover::Pixels);

// The white pixels a palette's frame keeps from the exercise's ink: its
// staves, sentences and bar lines.
constexpr int kWhiteBesideTheExercise = 2;

// The screen rectangles of the main window a palette keeps clear of: the
// window's title, menu, toolbar and score bar and its shown scroll bars,
// its status line (where a refused press says why), when shown, and what
// the lesson frame shows of the exercise (its controls and the lines of its
// bar lines, each grown by kWhiteBesideTheExercise).
struct WindowObstacles {
    std::vector<QRect> window;
    std::optional<QRect> status;
    std::vector<QRect> exercise;
};
WindowObstacles ObstaclesOf(const LessonFrame& frm);

// The margins of a palette's frame: `own`, its window's, once the window
// manager has framed it; before that, at least the main window's and those
// common themes draw round a tool window, as a maximized main window has no
// side or bottom border where a palette has one.
QMargins PaletteFrameMargins(const QMargins& own, const QMargins& mainWindow);

// A palette's frame on the screen, title bar and borders included, as the
// window manager draws it around the palette at its present place.
QRect PaletteFrame(const LessonFrame& frm, const PaletteWindow& p);

// Moves the palettes, the largest first, from their present places to the
// nearest places on the screen clear of the window's obstacles (the
// exercise wherever the frame scrolls it, and the status line), of the
// other shown palettes and of each other. Where the screen has no such
// place, the palettes stand in the palette room: a strip along the bottom
// of the window's client area, below the frame's view, as low as holds
// them, each palette one row of buttons high, the first row
// kWhiteBesideTheExercise pixels below the room's top; the frame scrolls
// above it.
// Palettes placed while others stand in the room keep the room at least as
// it is; placed together, they leave it as soon as they need it no more.
// Where even the room (at most half the view) holds them not, a palette
// stays clear of the exercise and covers the least of the status line;
// failing that, it stands over the exercise where it hides the fewest of
// its items, clear of the bars, the status line and the other palettes, and
// failing that clear of the bars and the palettes only; where even that
// finds no place, it is kept on the screen where it is.
void PlacePalettes(LessonFrame& frm, const std::vector<PaletteWindow*>& palettes);

}  // namespace tq
