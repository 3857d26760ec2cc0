#include "platform/control.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/preview_mark.h"
#include "platform/twips.h"

namespace tq {

Control::Control(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    SyncGeometry();
    if (parent) setVisible(Visible);
}

Control::~Control() = default;

void Control::ZOrder(int position) {
    DryRun::RecordStacking(this);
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
    // A copy of a control that lets presses through (a preview drawn over
    // the staves) lets them through too.
    setAttribute(Qt::WA_TransparentForMouseEvents, o.testAttribute(Qt::WA_TransparentForMouseEvents));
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
    const int x = TwipsToPixels(Left) - overhang_.left();
    const int y = TwipsToPixels(Top) - overhang_.top();
    // The right and bottom edges are rounded on their own, so that controls
    // that touch in twips also touch on screen.
    const int w = std::max(0, TwipsToPixels(Left + Width) + overhang_.right() - x);
    const int h = std::max(0, TwipsToPixels(Top + Height) + overhang_.bottom() - y);
    setGeometry(x, y, w, h);
    update();
}

void Control::SetOverhang(const QMargins& pixels) {
    const QMargins outward(std::max(0, pixels.left()), std::max(0, pixels.top()), std::max(0, pixels.right()),
                           std::max(0, pixels.bottom()));
    if (outward == overhang_) return;
    overhang_ = outward;
    SyncGeometry();
}

void Control::ReachOver(const QRectF& ink) {
    if (ink.isNull()) {
        SetOverhang({});
        return;
    }
    // The box's pixel edges and the ink's, in whole pixels of the frame.
    const int left = TwipsToPixels(Left), top = TwipsToPixels(Top);
    const int right = TwipsToPixels(Left + Width), bottom = TwipsToPixels(Top + Height);
    const auto below = [](double twips) { return static_cast<int>(std::floor(twips / kTwipsPerPixel)); };
    const auto above = [](double twips) { return static_cast<int>(std::ceil(twips / kTwipsPerPixel)); };
    SetOverhang(QMargins(left - below(ink.left()), top - below(ink.top()), above(ink.right()) - right,
                         above(ink.bottom()) - bottom));
}

QPointF Control::TwipsFromPixels(const QPointF& local) const {
    const double frameX = PixelsToTwips(local.x() + geometry().x());
    const double frameY = PixelsToTwips(local.y() + geometry().y());
    return QPointF(std::round(frameX - Left), std::round(frameY - Top));
}

namespace {

// How far from a drawn pixel the pointer may rest and still be over it.
constexpr int kTipReach = 2;
// The widest reach an ink probe looks at.
constexpr int kMostProbeReach = 16;

// The dynamic property that marks a preview.
constexpr char kPreviewProperty[] = "tqPreview";

// While a tool tip is looked for, veiled controls draw their ink: the tip
// reads the frame as it stands, not as the next press would leave it.
int gTipSeesUnderVeils = 0;
struct SeeUnderVeils {
    SeeUnderVeils() { ++gTipSeesUnderVeils; }
    ~SeeUnderVeils() { --gTipSeesUnderVeils; }
    SeeUnderVeils(const SeeUnderVeils&) = delete;
    SeeUnderVeils& operator=(const SeeUnderVeils&) = delete;
};

}  // namespace

void MarkAsPreview(QWidget& w) { w.setProperty(kPreviewProperty, true); }

bool IsPreview(const QWidget& w) { return w.property(kPreviewProperty).toBool(); }

bool DrawsNear(QWidget& w, const QPoint& local, int reach) {
    // The probe is a few pixels wide, and only the part of it inside the
    // widget is drawn: whatever place a caller reckons from a symbol's
    // geometry, the image stays small and the painter stays on it.
    reach = std::clamp(reach, 0, kMostProbeReach);
    const QRect probe = QRect(local - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)) & w.rect();
    if (probe.isEmpty()) return false;
    QImage ink(probe.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    w.render(&ink, QPoint(), QRegion(probe), QWidget::DrawChildren);
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (qAlpha(ink.pixel(x, y)) >= 128) return true;
    return false;
}

Control* ControlDrawnAt(const Control& pressed, double X, double Y, int reach) {
    const QWidget* frame = pressed.parentWidget();
    if (!frame) return nullptr;
    const QPoint pos(TwipsToPixels(pressed.Left + X), TwipsToPixels(pressed.Top + Y));
    const QObjectList& kids = frame->children();
    // Children are kept bottom to top: the last one is drawn over the others.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* c = qobject_cast<Control*>(*it);
        if (!c || !c->isVisibleTo(frame) || c->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        const QRect near = c->geometry().adjusted(-reach, -reach, reach, reach);
        if (near.contains(pos) && DrawsNear(*c, pos - c->pos(), reach)) return c;
    }
    return nullptr;
}

QWidget* Control::ChildTipAt(const QPoint& pos) const {
    const QObjectList& kids = children();
    QWidget* inBox = nullptr;
    bool onUnmarkedInk = false;
    // A preview shown over the frame is passed over, and what it veils is
    // drawn: whatever tool is chosen, the pointer reads the item under it
    // as it stands.
    const SeeUnderVeils unveiled;
    // Children are kept bottom to top: the last one is drawn over the others.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || w->isWindow() || !w->isVisibleTo(this) || IsPreview(*w)) continue;
        if (w->toolTip().isEmpty()) {
            // The pointer on the ink of an item with nothing to tell (a right
            // slur, a staff line) is over that item, not over the box of a
            // wrong one around it: a black slur must not read "Incorrect
            // Semitone." of the note whose box it crosses.
            if (!onUnmarkedInk && w->geometry().contains(pos) && DrawsNear(*w, pos - w->pos(), 0))
                onUnmarkedInk = true;
            continue;
        }
        const QRect near = w->geometry().adjusted(-kTipReach, -kTipReach, kTipReach, kTipReach);
        if (!near.contains(pos)) continue;
        if (DrawsNear(*w, pos - w->pos(), kTipReach)) return w;
        if (!inBox && w->geometry().contains(pos)) inBox = w;
    }
    return onUnmarkedInk ? nullptr : inBox;
}

// A tool tip belongs to what is drawn under the pointer. Qt asks only the
// topmost widget there, and then its parents: a beam lets the mouse through
// to the notes under it and is never asked, and a symbol's box often covers
// another symbol's ink. So a control with children chooses among them, and
// a control inside another leaves the choice to its container.
void Control::SetVeiled(bool veiled) {
    if (veiled == veiled_) return;
    veiled_ = veiled;
    update();
}

bool Control::event(QEvent* e) {
    if (veiled_ && !gTipSeesUnderVeils && e->type() == QEvent::Paint) return true;
    if (e->type() != QEvent::ToolTip) return QWidget::event(e);
    auto* help = static_cast<QHelpEvent*>(e);
    if (QWidget* child = ChildTipAt(help->pos())) {
        QToolTip::showText(help->globalPos(), child->toolTip(), child);
        e->accept();
        return true;
    }
    if (qobject_cast<Control*>(parentWidget())) {
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void Control::Dispatch(const MouseHandler& h, QMouseEvent* e) {
    if (!h) return;
    const QPointF t = TwipsFromPixels(e->position());
    const int button = e->type() == QEvent::MouseMove ? ButtonsOf(e->buttons()) : ButtonOf(e->button());
    h(button, ShiftOf(e->modifiers()), t.x(), t.y());
}

namespace {

struct HookedContainer {
    QPointer<QWidget> container;
    PointerHooks hooks;
    // Wakes the tool tip where the pointer comes to rest (AskTipWhereResting).
    QPointer<QTimer> tipWake;
    std::shared_ptr<QPoint> restingAt;
};
std::vector<HookedContainer> gHooked;

// The hooked container that holds `w`, with the event's position in that
// container's pixels; null when none holds it.
HookedContainer* HookedHolding(QWidget* w, const QPointF& local, QPointF& at) {
    for (HookedContainer& h : gHooked) {
        if (!h.container || (w != h.container && !h.container->isAncestorOf(w))) continue;
        at = local + QPointF(w->mapTo(h.container.data(), QPoint(0, 0)));
        return &h;
    }
    return nullptr;
}

// The tool tip of what lies under the pointer resting at `global` (screen
// pixels), asked of the widget there and its containers as the window
// system asks them; nothing once the pointer has moved on, with a button
// down, or where another window stands in front of the container's.
void AskTipWhereResting(QWidget* container, const QPoint& global) {
    if (!container || QCursor::pos() != global || QApplication::mouseButtons() != Qt::NoButton) return;
    QWidget* top = container->window();
    const QWidget* front = QApplication::topLevelAt(global);
    const QWidget* modal = QApplication::activeModalWidget();
    if ((front && front != top) || (modal && modal != top) || QApplication::activePopupWidget()) return;
    QWidget* under = top->childAt(top->mapFromGlobal(global));
    if (!under || (under != container && !container->isAncestorOf(under))) return;
    QHelpEvent help(QEvent::ToolTip, under->mapFromGlobal(global), global);
    QCoreApplication::sendEvent(under, &help);
}

}  // namespace

void SetPointerHooks(QWidget* container, PointerHooks hooks) {
    std::erase_if(gHooked, [container](const HookedContainer& h) {
        const bool gone = !h.container || h.container == container;
        if (gone && h.tipWake) h.tipWake->deleteLater();
        return gone;
    });
    if (!container) return;
    auto* wake = new QTimer(container);
    wake->setSingleShot(true);
    auto restingAt = std::make_shared<QPoint>();
    QObject::connect(wake, &QTimer::timeout, container,
                     [c = QPointer<QWidget>(container), restingAt] { AskTipWhereResting(c, *restingAt); });
    gHooked.push_back({container, std::move(hooks), wake, restingAt});
}

namespace {

// The press under way: the control that took it, its button and where the
// pointer last stood on the screen; `ended` once EndPressUnderWay released
// it before the button came up.
struct PressUnderWay {
    QPointer<Control> control;
    Qt::MouseButton button = Qt::NoButton;
    QPointF global;
    bool ended = false;
};
PressUnderWay gPressUnderWay;

}  // namespace

bool EndPressUnderWay() {
    PressUnderWay& p = gPressUnderWay;
    if (!p.control || p.ended || p.button == Qt::NoButton) return false;
    p.ended = true;
    Control* c = p.control;
    const QPointF local = c->mapFromGlobal(p.global);
    const QPointF twips = c->TwipsFromPixels(local);
    if (c->onMouseUp) c->onMouseUp(ButtonOf(p.button), 0, twips.x(), twips.y());
    return true;
}

void Control::mousePressEvent(QMouseEvent* e) {
    gPressUnderWay = {this, e->button(), e->globalPosition(), false};
    QPointF at;
    HookedContainer* h = HookedHolding(this, e->position(), at);
    if (h && h->tipWake) h->tipWake->stop();
    if (h && h->hooks.aroundPress) {
        // What runs before the press may change this control's box: a
        // preview taken away lays out again the symbols it stood beside (a
        // note's signs, staggered beside its grey copy's, reach less far
        // left). The press goes to the point of the container that was
        // pressed, in the box as it stands when the press is made.
        const QPointer<QWidget> container = h->container;
        h->hooks.aroundPress(at, [this, e, container, at] {
            const QPointF local = container ? at - QPointF(mapTo(container.data(), QPoint(0, 0))) : e->position();
            QMouseEvent moved(e->type(), local, e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                              e->modifiers(), e->pointingDevice());
            Dispatch(onMouseDown, &moved);
        });
    } else
        Dispatch(onMouseDown, e);
}

void Control::mouseMoveEvent(QMouseEvent* e) {
    // A press ended early takes no more moves: its symbol is dropped.
    if (gPressUnderWay.control == this && gPressUnderWay.ended && e->buttons() != Qt::NoButton) return;
    if (gPressUnderWay.control == this) gPressUnderWay.global = e->globalPosition();
    Dispatch(onMouseMove, e);
    QPointF at;
    if (e->buttons() != Qt::NoButton) return;
    HookedContainer* h = HookedHolding(this, e->position(), at);
    if (!h || !h->hooks.afterMove) return;
    const QPointer<QTimer> wake = h->tipWake;
    const std::shared_ptr<QPoint> restingAt = h->restingAt;
    h->hooks.afterMove(at);
    // Trying the press for its preview may hide the widget under the
    // pointer for a moment (a note the Eraser would take); the window system
    // takes that for the pointer leaving and drops the tool tip it would
    // have shown when the pointer rests. So the tip is asked for here, after
    // the same wait.
    if (!wake) return;
    *restingAt = e->globalPosition().toPoint();
    wake->start(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay));
}

void Control::mouseReleaseEvent(QMouseEvent* e) {
    const bool endedEarly = gPressUnderWay.control == this && gPressUnderWay.ended;
    if (gPressUnderWay.control == this) gPressUnderWay = {};
    if (!endedEarly) Dispatch(onMouseUp, e);
}

void Control::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    for (const HookedContainer& h : gHooked)
        if (h.container == this && h.hooks.afterLeave) h.hooks.afterLeave();
}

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
