#include "symbols/metre.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/twips.h"
#include "symbols/accidental.h"
#include "symbols/engraving.h"

namespace tq {

namespace {
constexpr std::array<int, 6> kUpperFigures = {2, 3, 4, 6, 9, 12};
constexpr double kFigureTop = 100.0;
constexpr double kFigureHeight = 300.0;
// The clear space between the last sign of a key signature and the figures.
constexpr double kSignatureGap = 60.0;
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
    std::vector<QPainterPath> paths;
    const std::array<int, 2> figures = {UpperFigure(), LowerFigure()};
    for (size_t k = 0; k < figures.size(); ++k) {
        if (figures[k] == 0) continue;
        QPainterPath path = symbols::FigurePath(QString::number(figures[k]), kFigureHeight);
        const double baseline = kFigureTop + kFigureHeight * static_cast<double>(k + 1);
        paths.push_back(path.translated((Width - path.boundingRect().width()) / 2, baseline));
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

void KeepClearOf(Metre& metre, const Accidental& signature) {
    const QRectF signs = signature.InkRect();
    const QRectF figures = metre.InkRect();
    if (signs.isNull() || figures.isNull()) return;
    const double shortfall = signs.right() + kSignatureGap - figures.left();
    if (shortfall > 0) metre.Left = metre.Left + std::ceil(shortfall / 15.0) * 15.0;
}

void KeepClearAfter(Metre& metre, const QRectF& ink) {
    const QRectF figures = metre.InkRect();
    if (figures.isNull() || ink.isNull()) return;
    const double shortfall = PixelEdgeAtOrAfter(ink.right()) + 2 * kTwipsPerPixel - PixelEdgeAtOrBefore(figures.left());
    if (shortfall > 0) metre.Left = metre.Left + kTwipsPerPixel * std::ceil(shortfall / kTwipsPerPixel - 1e-9);
}

void KeepClearBefore(Metre& metre, const QRectF& noteInk, double leftmost) {
    const QRectF figures = metre.InkRect();
    if (figures.isNull() || noteInk.isNull()) return;
    const double shortfall = figures.right() + kClearBeforeNotes - noteInk.left();
    if (shortfall <= 0) return;
    metre.Left = std::max(leftmost, metre.Left - std::ceil(shortfall / 15.0) * 15.0);
}

}  // namespace tq
