#pragma once
// The one table of music glyphs: every symbol that is drawn from the music
// font names its code point here, with the point of the glyph that stands on
// the staff position it shows (the G line of a treble clef, the centre of a
// note head, the line a whole rest hangs from ...). Glyphs are kept as paths
// in twips at the size where one staff space is 150 twips.
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <utility>
#include <vector>

class QPainter;

namespace tq::symbols {

inline constexpr const char* kMusicFontFamily = "Noto Music";

enum class Glyph {
    TrebleClef, BassClef, CClef,
    HeadBlack, HeadVoid, HeadWhole,
    RestWhole, RestHalf, RestQuarter, RestEighth, Rest16th, Rest32nd, Rest64th, Rest128th,
    Flag1, Flag2, Flag3, Flag4, Flag5,
    Sharp, Flat, Natural, DoubleSharp, DoubleFlat,
};

// How a glyph is placed horizontally against the x it is drawn at.
enum class HAlign { Left, Center, Right };

struct GlyphShape {
    QPainterPath path;  // twips, the reference point at (0, 0)
    QRectF box;         // bounding box of path
};

// The glyph's outline, moved so that its reference point is the origin.
const GlyphShape& Shape(Glyph g);

// Fills the glyph with the painter's brush colour `color`, its reference
// point at `at` (x per `align`). `mirrored` flips it upside down about the
// reference point (flags of stems pointing down).
void DrawGlyph(QPainter& p, Glyph g, QPointF at, HAlign align = HAlign::Left, bool mirrored = false);

// How far (zero or less, within a pixel) a sign must move left to be drawn
// solid at 1x: a thin upright (a flat's stem, a double flat's two) that
// stands across two pixel columns is drawn as two grey ones. `glyphs` are
// the sign's glyphs, each with the top left corner of its box in a
// control's twips, for a control whose Left and Top stand at `frameCorner`
// (or any whole number of pixels from it).
double SolidShift(const std::vector<std::pair<Glyph, QPointF>>& glyphs, QPointF frameCorner);

// The pixel columns a glyph inks at 1x (a quarter of a pixel's ink or more),
// its box's top left corner at `boxCorner` in a control's twips, for a
// control whose Left and Top stand at `frameCorner` (or any whole number of
// pixels from it): their left and right edges in the control's twips, as a
// rectangle of no height.
QRectF InkColumns(Glyph g, QPointF boxCorner, QPointF frameCorner);

// True when the font family `family` is installed; otherwise false with the
// reason in *why (when given).
bool FontFamilyAvailable(const QString& family, QString* why);
// True when the music font the symbols are drawn with is installed.
bool MusicFontAvailable(QString* why);

}  // namespace tq::symbols
