#include "symbols/staff.h"

#include <QMouseEvent>
#include <algorithm>

#include "symbols/engraving.h"

namespace tq {

Staff::Staff(QWidget* parent) : Control(parent) {}

void Staff::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    const auto* o = dynamic_cast<const Staff*>(&other);
    if (!o) return;
    LineTop = o->LineTop.v();
    LineSpace = o->LineSpace.v();
    LineWidth = o->LineWidth.v();
    LineLeft = o->LineLeft.v();
    LineCount = o->LineCount.v();
    NotesFromClef = o->NotesFromClef.v();
}

void Staff::paintEvent(QPaintEvent*) {
    symbols::TwipPainter tp(*this);
    const double x1 = 15.0 * LineLeft;
    const double x2 = std::min<double>(Width, 15.0 * (LineLeft + LineWidth));
    if (x2 <= x1) return;
    for (int k = 0; k < LineCount; ++k) tp.HLine(x1, x2, 15.0 * LineTop + 15.0 * k * LineSpace);
}

void Staff::mousePressEvent(QMouseEvent* e) {
    Control::mousePressEvent(e);
    if (onClick) onClick();
}

}  // namespace tq
