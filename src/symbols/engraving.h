#pragma once
// What the symbol widgets share when they paint: a painter that works in
// twips from the control's own corner, crisp staff-weight lines, and the
// engraving sizes that notes and beams must agree on so that stems meet.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include "platform/control.h"
#include "symbols/glyphs.h"

namespace tq::symbols {

// Sizes in twips (15 to a pixel; a staff space is 150).
inline constexpr double kSpace = 150.0;
inline constexpr double kLineWeight = 15.0;     // staff, leger and thin bar lines
inline constexpr double kStemWeight = 15.0;  // one pixel, kept on whole pixels
inline constexpr double kLegerOverhang = 45.0;  // leger line beyond the head on each side
inline constexpr double kAccidentalGap = 30.0;  // between an accidental and its head
// A bar line standing on a staff's lines at most this far before their end
// closes them: they end at its right edge. Less than a note's room, so
// never a bar line with a bar after it.
inline constexpr double kClosingBarLineReach = 120.0;

// Note geometry. The head's centre lies kHeadCentreY below the control's top
// (plus NoteTop), its hit box spans h + kHeadBoxLeft .. h + kHeadBoxRight.
inline constexpr double kHeadCentreY = 720.0;
inline constexpr double kHeadBoxLeft = 20.0;
inline constexpr double kHeadBoxRight = 170.0;
inline constexpr double kMirrorShift = 225.0;
// A stem of StemLength -10, the plain stem: three and a half spaces.
inline constexpr int kPlainStemLength = -10;
inline constexpr double kPlainStemTwips = 525.0;
// The stem line's centre against StemPosition: a stem up stands at the right
// edge of the head, a stem down at its left edge.
inline constexpr double kStemDxUp = 7.5;
inline constexpr double kStemDxDown = -7.5;

// Beams: a beam's Top stands this far below the common stem tip when the
// stems point up (highest head centre + 720 - 525 = Top of that note + 195,
// beam Top = Top of that note + 450), and the tip this far below the beam's
// Top when they point down (note Top + 720 + 525 against beam Top + 1250).
inline constexpr double kBeamTipUp = -255.0;
inline constexpr double kBeamTipDown = -5.0;
inline constexpr double kBeamThickness = 70.0;
inline constexpr double kBeamStep = 110.0;  // from one beam line to the next
inline constexpr double kBeamStub = 150.0;  // length of a partial beam

// The left edge, in the control's twips, of the frame pixel that x falls in,
// for a control whose Left stands at `frameLeft` (or any whole number of
// pixels from it): a crisp one-pixel line drawn at x covers that pixel.
double PixelLeftOf(double x, double frameLeft);

// Whole white pixels between two inks (lesson-frame twips), the larger of
// the gaps across and down: negative where they share pixels.
int WhitePixelsApart(const QRectF& a, const QRectF& b);

// Paints in twips with the origin at the control's Left/Top (the widget
// stands on whole pixels, the control may not).
class TwipPainter {
public:
    explicit TwipPainter(Control& c);
    QPainter& p() { return p_; }
    QColor color() const { return color_; }

    // A coordinate moved to the middle of the pixel it falls in, so that a
    // one-pixel line covers exactly one row or column.
    double CrispX(double x) const;
    double CrispY(double y) const;
    // A coordinate moved to the pixel edge nearest to it (halves to the
    // right, as a control's own edges round), so that lines of two controls
    // that meet at x both end on the same edge, neither leaving a part-
    // covered column between them.
    double EdgeX(double x) const;

    void HLine(double x1, double x2, double y, double weight = kLineWeight);
    void VLine(double x, double y1, double y2, double weight = kLineWeight);
    void Fill(const QRectF& r);
    void Fill(const QPainterPath& path);
    // A text in the text font of key names and numerals, its origin on the
    // baseline at `at`: set on the nearest whole pixel and drawn by the
    // font as a label draws its words, so that its strokes stand as solid as
    // theirs wherever the control stands between pixels.
    void Text(const QString& text, double pixelSize, bool bold, QPointF at);

private:
    QPainter p_;
    QColor color_;
    double dx_ = 0, dy_ = 0;  // twips from the widget's pixel corner to the control's corner
};

// The outline of a text in the serif figure font, scaled so that its digits
// (or capitals) stand `height` twips tall, with its baseline at y = 0 and its
// left edge at x = 0.
QPainterPath FigurePath(const QString& text, double height, bool bold = true);
// The pixel size of the 12-point words of key names and of the sentences
// lessons write signs into.
constexpr double kTextPixels = 16.0;

// The box of the pixels that TwipPainter::Text covers with a text of the
// text font of key names and numerals at a pixel size, in twips from its
// origin on the baseline.
QRectF TextInk(const QString& text, double pixelSize, bool bold = false);
// The same text's ink as the pixels show it: the extent of its letters'
// outlines, in twips from its origin. The box above is whole pixels wide
// and may reach a pixel past the last letter's edge; a word set after the
// text by this edge stands where a typed text would set it.
QRectF TextOutlineInk(const QString& text, double pixelSize, bool bold = false);
// How far a typed text advances past the text, in twips: where the next
// letter typed after it would stand.
double TextAdvance(const QString& text, double pixelSize, bool bold = false);
// A music-font accidental at the size of a text of `pixelSize` pixels, its
// left edge at x = 0, on the text's baseline at y = 0: a flat (or double
// flat) stands on the baseline, the others centre on the middle of a
// capital.
QPainterPath TextAccidentalPath(Glyph g, double pixelSize);

}  // namespace tq::symbols
