#include "symbols/metre.h"

#include <array>

#include "symbols/engraving.h"

namespace tq {

namespace {
constexpr std::array<int, 6> kUpperFigures = {2, 3, 4, 6, 9, 12};
constexpr double kFigureTop = 100.0;
constexpr double kFigureHeight = 300.0;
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

void Metre::paintEvent(QPaintEvent*) {
    symbols::TwipPainter tp(*this);
    const std::array<int, 2> figures = {UpperFigure(), LowerFigure()};
    for (size_t k = 0; k < figures.size(); ++k) {
        if (figures[k] == 0) continue;
        QPainterPath path = symbols::FigurePath(QString::number(figures[k]), kFigureHeight);
        const double baseline = kFigureTop + kFigureHeight * static_cast<double>(k + 1);
        tp.Fill(path.translated((Width - path.boundingRect().width()) / 2, baseline));
    }
}

}  // namespace tq
