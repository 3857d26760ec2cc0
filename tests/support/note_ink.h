// The white pixels between a note's accidentals and the ink around them, as
// the note draws itself at 1x; and whether a symbol's ink shows whole and
// solid at 1x.
#pragma once

#include <QRectF>

namespace tq {
class Control;
class Note;
}

namespace tqtest {

// The fewest white pixels, along any row of a note's last (rightmost)
// accidental, between the sign's ink and the ink of the note's own head,
// stem or leger lines to its right; -1 where no row has both.
int WhitePixelsAfterTheSign(const tq::Note& n);

// The fewest white pixels, along any row of a note's first (leftmost)
// accidental, between the ink of the note `before` and the sign's ink to
// its right; -1 where no row has both.
int WhitePixelsBeforeTheSign(const tq::Note& n, const tq::Note& before);

// The fewest white pixels, in any direction (along rows, columns and
// diagonals), between the ink that control `a` draws within `part`
// (lesson-frame twips) and the ink that control `b` draws, each as it draws
// itself at 1x; -1 where none of b's ink lies within `reach` pixels.
int WhitePixelsBetween(const tq::Control& a, const QRectF& part, const tq::Control& b, int reach = 6);
// The fewest white pixels between the ink of `a` and that of `b`, each as it
// draws itself at 1x, in any direction (diagonals included): 0 where they
// touch, -1 where they overlap; 4 or more counts as 4. A pixel is ink from
// `faintest` alpha on: a tenth unless said; `kAnyInk` counts the faintest
// edge of a glyph, as a screenshot shows it to the eye.
inline constexpr int kTenthInk = 25;
inline constexpr int kAnyInk = 1;
int WhitePixelsBetweenWhole(const tq::Control& a, const tq::Control& b, int faintest = kTenthInk);

// The pieces the control's ink falls into at 1x when pieces with fewer than
// `white` white pixels between them count as one: each sign of a key
// signature kept two white pixels from the next is a piece of its own.
int InkPiecesApart(const tq::Control& c, int white);

// The whole white pixel columns between ink that ends at `before.right()`
// and ink that starts at `after.left()` (lesson-frame twips), whatever
// their heights: negative where they share columns.
int WhiteColumnsBetween(const QRectF& before, const QRectF& after);

// Whether `ink` (lesson-frame twips) lies within the pixels the control
// paints: whatever lies outside its box is cut off.
bool InsideItsBox(const tq::Control& c, const QRectF& ink);

// The pixels of `ink` (lesson-frame twips), as the control draws itself at
// 1x, that are drawn grey with no dark pixel beside them: a thin stroke
// standing across two pixels, or a dot cut by the box. Ink at least 40%
// dark counts; a dark pixel is at least 80% dark.
int FaintPixels(const tq::Control& c, const QRectF& ink);

// The separate pieces of ink within `ink` (a clef's body, each of its dots)
// that have no pixel at least 80% dark.
int FaintParts(const tq::Control& c, const QRectF& ink);

// How many separate pieces of ink (pixels at least a tenth dark that touch,
// sides or corners) the control draws within `ink`: a flag joined to its
// stem and head is one piece, a tail cut loose another.
int InkParts(const tq::Control& c, const QRectF& ink);

// The box of the pixels at least a quarter dark that a control paints on
// its own (its children included), in lesson-frame twips; null when it
// paints none.
QRectF PaintedInk(tq::Control& c);

}  // namespace tqtest
