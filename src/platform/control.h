#pragma once
// Control: the base of every element of the lesson frame (labels, lines, check
// boxes, tiles and the music-symbol widgets). It keeps the members the lesson
// code reads and writes in twips, and reports mouse presses, moves and releases
// in whole twips from its own top-left corner.
#include <QMargins>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "platform/colors.h"
#include "platform/dry_run.h"

namespace tq {

class Control;

// A member of a control: reads as its value, and tells the control when it is
// written with a different value, so that the widget follows (geometry, tool
// tip, visibility, a repaint).
template <class T>
class Prop {
public:
    Prop(Control* owner, T initial = T{}) : owner_(owner), value_(std::move(initial)) {}
    Prop(const Prop&) = delete;
    Prop& operator=(const Prop& other) { return *this = other.value_; }
    Prop& operator=(const T& v);

    operator const T&() const { return value_; }
    const T& v() const { return value_; }

    template <class U> Prop& operator+=(const U& d) { return *this = static_cast<T>(value_ + d); }
    template <class U> Prop& operator-=(const U& d) { return *this = static_cast<T>(value_ - d); }

private:
    Control* owner_;
    T value_;
};

// Mouse buttons and shift states as the event handlers receive them.
enum MouseButton { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftState { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

// What runs around the mouse events of every control inside a container:
// around a press, after a move has been handled (no button down), and when
// the pointer leaves the container. The lesson frame uses
// them to preview the next press (canvas/press_plan). The positions are the
// event's, in pixels of the container.
struct PointerHooks {
    // Runs the press (`press`) itself, with what it wants around it.
    std::function<void(const QPointF& at, const std::function<void()>& press)> aroundPress;
    std::function<void(const QPointF& at)> afterMove;
    std::function<void()> afterLeave;
};
// Installs the hooks for the controls inside `container` (the container
// included); they go with the container.
void SetPointerHooks(QWidget* container, PointerHooks hooks);

// A press whose button is still down (a drag under way) ends now as its
// release would end it where the pointer stands: the control that took the
// press gets its release there, and the real release, when it comes, is
// no second one. Something that takes the exercise from under the pointer
// (the clock running out) calls it first, so that a symbol held over the
// frame is dropped as the student would drop it, never left where the
// pointer carried it. False when no press is under way.
bool EndPressUnderWay();

class Control : public QWidget {
    Q_OBJECT
public:
    explicit Control(QWidget* parent = nullptr);
    ~Control() override;

    Prop<double> Left{this, 0.0};
    Prop<double> Top{this, 0.0};
    Prop<double> Width{this, 1200.0};
    Prop<double> Height{this, 495.0};
    Prop<bool> Visible{this, true};
    Prop<bool> Enabled{this, true};
    Prop<QString> Tag{this};
    Prop<QString> ToolTipText{this};
    Prop<OleColor> ForeColor{this, vbBlack};

    // ZOrder(0) brings the control to the front, ZOrder(1) sends it to the back.
    void ZOrder(int position = 0);

    // A veiled control paints nothing: a preview stands in for it where the
    // next press would move, change or erase it. Its members, which the
    // lessons read, are untouched.
    void SetVeiled(bool veiled);
    bool Veiled() const { return veiled_; }

    // Copies every member from another control of the same kind (used when a
    // control array loads a copy of its template). Subclasses extend it.
    virtual void CopyFrom(const Control& other);

    // Called by Prop when a member changes; the base handles its own members
    // and repaints for the rest.
    virtual void PropertyChanged(const void* member);

    // Mouse handlers; element index is added by ControlArray.
    MouseHandler onMouseDown, onMouseMove, onMouseUp;
    // Click handler of controls that have one (check boxes).
    std::function<void()> onClick;

    // The frame position (twips) of a point given in pixels of this widget,
    // relative to the control's own Left/Top, in whole twips.
    QPointF TwipsFromPixels(const QPointF& localPixels) const;

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

    // Converts a twip length inside the control to pixels for painting.
    static double Px(double twips) { return twips / 15.0; }

    void SyncGeometry();
    // The whole pixels the widget reaches past its box on each side, for a
    // control whose ink stands outside it (Qt cuts a widget's painting at
    // its edge): signs before a note, a stem grown past its foot, a rest's
    // dots. Left, Top, Width, Height and what the code reads stay as they
    // are: the painter and the mouse positions keep Left and Top as their
    // origin, so nothing moves.
    void SetOverhang(const QMargins& pixels);
    // The overhang that holds `ink` (twips of the frame) whole: the whole
    // pixels it reaches past the box's pixel edges; none for no ink.
    void ReachOver(const QRectF& ink);
    const QMargins& Overhang() const { return overhang_; }

private:
    QMargins overhang_;
    bool veiled_ = false;
    void Dispatch(const MouseHandler& h, QMouseEvent* e);
    // The child whose tool tip the pointer at `pos` (this control's pixels)
    // asks for: the topmost child with a tool tip that draws there, else,
    // unless a child without one draws right under the pointer, the topmost
    // whose box holds the point; null when none.
    QWidget* ChildTipAt(const QPoint& pos) const;
};

template <class T>
Prop<T>& Prop<T>::operator=(const T& v) {
    if (!(value_ == v)) {
        if (DryRun::Active())
            DryRun::Record(
                owner_, this, [this, was = value_] { *this = was; }, [this, was = value_] { return !(value_ == was); });
        value_ = v;
        if (owner_) owner_->PropertyChanged(this);
    }
    return *this;
}

// The object as a `Kind` when it is exactly one, else null. A search over
// every child of a frame runs on each change of a layout, so the test is the
// cheapest there is: the address of the object's type information against
// the kind's. The program holds one copy of each control class's type
// information (the controls live in the program itself; the modules it
// loads make none), where comparing type_info by value compares mangled
// names, a string comparison for every child that is not the kind: that
// took a fifth of a lesson's time. Only for a final kind, of which no
// subclass can be missed.
template <class Kind>
const Kind* ExactlyA(const QObject* o) {
    static_assert(std::is_final_v<Kind>, "a subclass would be missed");
    return o && &typeid(*o) == &typeid(Kind) ? static_cast<const Kind*>(o) : nullptr;
}
template <class Kind>
Kind* ExactlyA(QObject* o) {
    return const_cast<Kind*>(ExactlyA<Kind>(static_cast<const QObject*>(o)));
}

// Whether the widget draws anything, its children included, within `reach`
// pixels of `local` (the widget's own pixels): the pointer is over its ink.
bool DrawsNear(QWidget& w, const QPoint& local, int reach);

// The control drawn under the point (X, Y), twips inside `pressed`: among
// the shown controls of pressed's container that take presses, from the
// front, the first whose ink lies within `reach` pixels of the point
// (`pressed` itself when it draws there first); null when none draws there.
Control* ControlDrawnAt(const Control& pressed, double X, double Y, int reach);

int ButtonOf(Qt::MouseButton b);
int ButtonsOf(Qt::MouseButtons b);
int ShiftOf(Qt::KeyboardModifiers m);

}  // namespace tq
