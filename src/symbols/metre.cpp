#include "symbols/metre.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/twips.h"
#include "symbols/engraving.h"

namespace tq {

namespace {
constexpr std::array<int, 6> kUpperFigures = {2, 3, 4, 6, 9, 12};
// Where the staff's top, middle and bottom lines stand below the control's
// Top.
constexpr double kTopLine = 100.0;
constexpr double kMiddleLine = 400.0;
// A figure's digits stand this tall: with the overshoot of a round digit
// it fits the 19 pixel rows between an outer line's row and the white row
// each figure keeps beside the middle line.
constexpr double kFigureHeight = 280.0;
// The white rows between a figure and the middle line's row.
constexpr double kWhiteRowsBesideMiddleLine = 1;
}  // namespace

Metre::Metre(QWidget* parent) : Control(parent) {}

int Metre::UpperFigure() const {
    return Pulses >= 1 && Pulses <= 6 ? kUpperFigures[static_cast<size_t>(Pulses - 1)] : 0;
}

int Metre::LowerFigure() const { return noteValue >= 0 && noteValue <= 6 ? 1 << noteValue : 0; }

void Metre::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    const auto* o = dynamic_cast<const Metre*>(&other);
    if (!o) return;
    Pulses = o->Pulses.v();
    noteValue = o->noteValue.v();
}

std::vector<QPainterPath> Metre::Figures() const {
    // Placed on the frame's pixel grid (the staff's lines are drawn on its
    // rows): a figure's ink ends on a pixel edge beside the middle line, so
    // that no grey pixel bridges the white rows between the two figures, and
    // the wider figure's ink starts on one, so that the clear space before
    // it is whole white pixels.
    const double middleRow = PixelEdgeAtOrBefore(Top + kMiddleLine) - Top;
    const double upperBottom = middleRow - kWhiteRowsBesideMiddleLine * kTwipsPerPixel;
    const double lowerTop = middleRow + (1 + kWhiteRowsBesideMiddleLine) * kTwipsPerPixel;
    const std::array<int, 2> figures = {UpperFigure(), LowerFigure()};
    std::array<QPainterPath, 2> outlines;
    double widest = 0;
    for (size_t k = 0; k < figures.size(); ++k) {
        if (figures[k] == 0) continue;
        outlines[k] = symbols::FigurePath(QString::number(figures[k]), kFigureHeight);
        widest = std::max(widest, outlines[k].boundingRect().width());
    }
    const double left = NearestPixelEdge(Left + (Width - widest) / 2) - Left;
    std::vector<QPainterPath> paths;
    for (size_t k = 0; k < figures.size(); ++k) {
        if (figures[k] == 0) continue;
        const QRectF box = outlines[k].boundingRect();
        const double x = NearestPixelEdge(Left + left + (widest - box.width()) / 2) - Left - box.left();
        const double y = k == 0 ? upperBottom - box.bottom() : lowerTop - box.top();
        paths.push_back(outlines[k].translated(x, y));
    }
    return paths;
}

void Metre::PropertyChanged(const void* member) {
    Control::PropertyChanged(member);
    HoldFigures();
}

void Metre::HoldFigures() { ReachOver(InkRect()); }

QRectF Metre::InkRect() const {
    QRectF ink;
    for (const QPainterPath& path : Figures()) ink |= path.boundingRect();
    return ink.isNull() ? ink : ink.translated(Left, Top);
}

void Metre::paintEvent(QPaintEvent*) {
    symbols::TwipPainter tp(*this);
    for (const QPainterPath& path : Figures()) tp.Fill(path);
}

void PlaceFiguresAfter(Metre& metre, double inkRight) {
    const QRectF figures = metre.InkRect();
    if (figures.isNull()) return;
    // The figures' ink starts on a pixel edge wherever the control stands.
    const double target = PixelEdgeAtOrAfter(inkRight) + kWhiteBeforeFigures * kTwipsPerPixel;
    metre.Left = metre.Left + NearestPixelEdge(target - figures.left());
}

double FiguresPixelRight(const Metre& metre) {
    const QRectF figures = metre.InkRect();
    return figures.isNull() ? -std::numeric_limits<double>::infinity() : PixelEdgeAtOrAfter(figures.right());
}

}  // namespace tq
