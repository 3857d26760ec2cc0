#include "symbols/phrase.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>

#include "platform/twips.h"

#include "symbols/engraving.h"

namespace tq {

namespace {
constexpr double kEndThickness = 12.0;
constexpr double kMiddleThickness = 36.0;
constexpr double kPhraseMargin = 15.0;
// How far round the curve a press still takes the mark: the curve is only a
// pixel or two thick.
constexpr double kPressReach = 45.0;
}  // namespace

Phrase::Phrase(QWidget* parent) : Control(parent) {}

void Phrase::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    if (const auto* o = dynamic_cast<const Phrase*>(&other)) {
        CurveDirection = o->CurveDirection.v();
        HomeTop = o->HomeTop.v();
    }
}

QPainterPath Phrase::Outline() const {
    const double w = Width, h = Height;
    if (w <= 2 * kPhraseMargin || h <= 2 * kPhraseMargin) return {};
    const bool arch = CurveDirection == -1;
    // Ends near the open side of the box, the curve's crest near the other:
    // two Bezier curves, the outer and the inner edge of a tapered slur.
    const double left = kPhraseMargin, right = w - kPhraseMargin;
    const double endY = arch ? h - kPhraseMargin - kEndThickness / 2 : kPhraseMargin + kEndThickness / 2;
    const double crest = arch ? kPhraseMargin : h - kPhraseMargin;
    const double sign = arch ? 1.0 : -1.0;  // from the outer edge into the curve
    // A cubic reaches 3/4 of the way from its ends to its control points.
    const double outerCtl = endY + (crest - endY) * 4.0 / 3.0;
    const double innerCtl = outerCtl + sign * kMiddleThickness * 4.0 / 3.0;
    const double inset = std::min(w / 4, 2.5 * symbols::kSpace);
    QPainterPath path;
    path.moveTo(left, endY - sign * kEndThickness / 2);
    path.cubicTo(left + inset, outerCtl, right - inset, outerCtl, right, endY - sign * kEndThickness / 2);
    path.lineTo(right, endY + sign * kEndThickness / 2);
    path.cubicTo(right - inset, innerCtl, left + inset, innerCtl, left, endY + sign * kEndThickness / 2);
    path.closeSubpath();
    return path;
}

QPainterPath Phrase::Ink() const { return Outline().translated(Left, Top); }

QPointF Phrase::RightEnd() const {
    const double endY = CurveDirection == -1 ? Height - kPhraseMargin - kEndThickness / 2 : kPhraseMargin + kEndThickness / 2;
    return {Left + Width - kPhraseMargin, Top + endY};
}

void Phrase::SetPressedOnInkOnly(bool on) {
    pressedOnInkOnly_ = on;
    if (on)
        FitPressArea();
    else
        clearMask();
}

void Phrase::PropertyChanged(const void* member) {
    Control::PropertyChanged(member);
    // Place, size and direction all move the curve inside the widget.
    if (pressedOnInkOnly_) FitPressArea();
}

void Phrase::FitPressArea() {
    const QPainterPath curve = Outline();
    if (curve.isEmpty() || size().isEmpty()) {
        clearMask();
        return;
    }
    QPainterPathStroker reach;
    reach.setWidth(2 * kPressReach);
    reach.setCapStyle(Qt::RoundCap);
    reach.setJoinStyle(Qt::RoundJoin);
    QBitmap area(size());
    area.fill(Qt::color0);
    {
        QPainter p(&area);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::color1);
        // As the painter maps the curve: from the control's corner, which
        // may lie inside its first pixel.
        p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
        p.translate(Left - geometry().x() * kTwipsPerPixel, Top - geometry().y() * kTwipsPerPixel);
        p.drawPath(reach.createStroke(curve).united(curve));
    }
    setMask(area);
}

void Phrase::paintEvent(QPaintEvent*) {
    const QPainterPath path = Outline();
    if (path.isEmpty()) return;
    symbols::TwipPainter tp(*this);
    tp.Fill(path);
}

}  // namespace tq
