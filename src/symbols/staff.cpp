#include "symbols/staff.h"

#include <QMouseEvent>
#include <algorithm>

#include "platform/twips.h"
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
    PressReach = o->PressReach.v();
}

void Staff::PropertyChanged(const void* member) {
    Control::PropertyChanged(member);
    const bool boxChanged = member == &Left || member == &Top || member == &Width || member == &Height;
    const bool linesChanged = member == &LineTop || member == &LineSpace || member == &LineCount;
    if (member != &PressReach && (PressReach == 0 || !(boxChanged || linesChanged))) return;
    const int x = TwipsToPixels(Left);
    const int y = TwipsToPixels(Top + ReachAbove());
    setGeometry(x, y, std::max(0, TwipsToPixels(Left + Width) - x),
                std::max(0, TwipsToPixels(Top + ReachBelow()) - y));
    update();
}

double Staff::ReachAbove() const {
    if (PressReach <= 0) return 0.0;
    return std::min(0.0, 15.0 * LineTop - 15.0 * (PressReach + 1) * LineSpace);
}

double Staff::ReachBelow() const {
    if (PressReach <= 0) return Height;
    return std::max<double>(Height, BottomLineY() + 15.0 * (PressReach + 1) * LineSpace);
}

double Staff::TopLineY() const { return PixelsToTwips(LineTop); }

double Staff::BottomLineY() const { return PixelsToTwips(LineTop + (LineCount - 1) * LineSpace); }

void Staff::paintEvent(QPaintEvent*) {
    symbols::TwipPainter tp(*this);
    // A staff is often laid as several controls side by side (a clef
    // segment, then one per bar) that meet between pixels: each end stands on
    // a whole pixel edge, so the lines run on unbroken from one to the next.
    const double x1 = tp.EdgeX(15.0 * LineLeft);
    const double x2 = tp.EdgeX(std::min<double>(Width, 15.0 * (LineLeft + LineWidth)));
    if (x2 <= x1) return;
    for (int k = 0; k < LineCount; ++k) tp.HLine(x1, x2, 15.0 * LineTop + 15.0 * k * LineSpace);
}

void Staff::mousePressEvent(QMouseEvent* e) {
    Control::mousePressEvent(e);
    if (onClick) onClick();
}

}  // namespace tq
