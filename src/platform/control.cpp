#include "platform/control.h"

#include <QMouseEvent>

#include "platform/twips.h"

namespace tq {

Control::Control(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    SyncGeometry();
    if (parent) setVisible(Visible);
}

Control::~Control() = default;

void Control::ZOrder(int position) {
    if (position == 0)
        raise();
    else
        lower();
}

void Control::CopyFrom(const Control& o) {
    Left = o.Left.v();
    Top = o.Top.v();
    Width = o.Width.v();
    Height = o.Height.v();
    Visible = o.Visible.v();
    Enabled = o.Enabled.v();
    Tag = o.Tag.v();
    ToolTipText = o.ToolTipText.v();
    ForeColor = o.ForeColor.v();
    setFont(o.font());
}

void Control::PropertyChanged(const void* member) {
    if (member == &Left || member == &Top || member == &Width || member == &Height) {
        SyncGeometry();
    } else if (member == &Visible) {
        setVisible(Visible);
    } else if (member == &Enabled) {
        setEnabled(Enabled);
    } else if (member == &ToolTipText) {
        setToolTip(ToolTipText);
    } else {
        update();
    }
}

void Control::SyncGeometry() {
    const int x = TwipsToPixels(Left);
    const int y = TwipsToPixels(Top);
    // The right and bottom edges are rounded on their own, so that controls
    // that touch in twips also touch on screen.
    const int w = std::max(0, TwipsToPixels(Left + Width) - x);
    const int h = std::max(0, TwipsToPixels(Top + Height) - y);
    setGeometry(x, y, w, h);
    update();
}

QPointF Control::TwipsFromPixels(const QPointF& local) const {
    const double frameX = PixelsToTwips(local.x() + geometry().x());
    const double frameY = PixelsToTwips(local.y() + geometry().y());
    return QPointF(std::round(frameX - Left), std::round(frameY - Top));
}

void Control::Dispatch(const MouseHandler& h, QMouseEvent* e) {
    if (!h) return;
    const QPointF t = TwipsFromPixels(e->position());
    const int button = e->type() == QEvent::MouseMove ? ButtonsOf(e->buttons()) : ButtonOf(e->button());
    h(button, ShiftOf(e->modifiers()), t.x(), t.y());
}

void Control::mousePressEvent(QMouseEvent* e) { Dispatch(onMouseDown, e); }
void Control::mouseMoveEvent(QMouseEvent* e) { Dispatch(onMouseMove, e); }
void Control::mouseReleaseEvent(QMouseEvent* e) { Dispatch(onMouseUp, e); }

int ButtonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

int ButtonsOf(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= vbLeftButton;
    if (b & Qt::RightButton) r |= vbRightButton;
    if (b & Qt::MiddleButton) r |= vbMiddleButton;
    return r;
}

int ShiftOf(Qt::KeyboardModifiers m) {
    int r = 0;
    if (m & Qt::ShiftModifier) r |= vbShiftMask;
    if (m & Qt::ControlModifier) r |= vbCtrlMask;
    if (m & Qt::AltModifier) r |= vbAltMask;
    return r;
}

}  // namespace tq
