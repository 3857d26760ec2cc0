#include "shell/window_layout.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "canvas/staff_press.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "platform/numeric.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

// The smallest work area: the usual one, or the larger one a lesson asks for.
struct Minimum {
    double w, h;
};
Minimum MinimumFor(int lesson) {
    const Minimum usual{frmTonquill::kWorkAreaWidth, frmTonquill::kWorkAreaHeight};
    const PaletteRules& rules = Lessons()[lesson].palettes;
    return {std::max(usual.w, rules.workWidth), std::max(usual.h, rules.workHeight)};
}

// Where the score bar stands in the work area when nothing is scrolled.
constexpr double kScoreBarTop = 360;

// Shows a scroll bar with the share of the frame that does not fit as its
// maximum, or hides it (back at its start).
void ShowScrollBar(Hosted<QScrollBar>& bar, bool needed, double visible, double whole) {
    if (needed) {
        (*bar.get()).setMaximum(100 - Int(visible / whole * 100));
        bar.Visible = true;
        bar.update();
    } else {
        (*bar.get()).setValue(0);
        bar.Visible = false;
    }
}

// The main window's client area's top-left on the screen, for a window whose
// frame stands at `outer` with the frame margins `frame`.
QPoint OriginFor(const frmTonquill& frm, const QRect& outer, const QMargins& frame) {
    return outer.topLeft() + QPoint(frame.left(), frame.top()) + frm.ClientArea->mapTo(&frm, QPoint(0, 0));
}

// Whether the palettes' designed places, measured from the client area of a
// window whose frame stands at `outer`, lie on the screen.
bool DesignedLayoutFits(const frmTonquill& frm, const QRect& outer, const QMargins& frame, const QRect& screen) {
    const QPoint origin = OriginFor(frm, outer, frame);
    return screen.contains(
        QRect(origin, QSize(TwipsToPixels(kReferenceScreenWidth), TwipsToPixels(kReferenceScreenHeight))));
}

// Lays the window's menu bar, client area and status bar out for its
// present size, shown or not, so that the client area's size and place are
// known before the window system has shown it.
void ActivateLayout(frmTonquill& frm) {
    if (QLayout* l = frm.layout()) l->activate();
}

}  // namespace

void ResizeLessonFrame(frmTonquill& frm) {
    // A window shown before its lesson frame is built is laid out once it is.
    if (!frm.LessonFrameBuilt()) return;
    ActivateLayout(frm);
    const QSize client = frm.ClientArea->size();
    ResizeLessonFrameFor(frm, PixelsToTwips(client.width()), PixelsToTwips(client.height()));
}

namespace {

// Whether a control of the exercise shown stands past `x` twips across the
// client area, the frame unscrolled.
bool ExerciseReachesPast(const frmTonquill& frm, double x) {
    // Mapped through the screen: some controls of the exercise stand beside
    // the lesson frame, not in it.
    const int corner = frm.fraLesson0->mapToGlobal(QPoint(0, 0)).x();
    int right = 0;
    for (const QWidget* w : ShownExercise(frm))
        right = std::max(right, w->mapToGlobal(QPoint(w->width(), 0)).x() - corner);
    return PixelsToTwips(right) + frm.fraLesson0->Left > x;
}

}  // namespace

void ResizeLessonFrameFor(frmTonquill& frm, double cw, double ch) {
    // The palette room, along the bottom of the client area, is no part of
    // the work area's view: the frame scrolls above it.
    const double room = g.nLesson == 0 ? 0 : std::min(PixelsToTwips(frm.PaletteRoom()), ch);
    ch -= room;
    frm.PaletteRoomStrip->setGeometry(0, TwipsToPixels(ch), TwipsToPixels(cw), TwipsToPixels(room));
    frm.PaletteRoomStrip->setVisible(room > 0);
    const Minimum min = MinimumFor(g.nLesson);
    const double barW = frm.VScroll1->Width;
    const double barH = frm.HScroll1->Height;
    // A bar takes room from the other direction, which may then need its own.
    bool needH = cw < min.w;
    bool needV = ch < min.h;
    if (needH && !needV) needV = ch - barH < min.h;
    // The vertical bar takes little more than the work area's empty right
    // margin: across, the frame scrolls for it only where some symbol of the
    // exercise shown would stand past the part in view.
    if (needV && !needH) needH = cw - barW < min.w && ExerciseReachesPast(frm, cw - barW);
    const double vw = cw - (needV ? barW : 0);
    const double vh = ch - (needH ? barH : 0);

    Frame& f1 = *frm.Frame1;
    f1.Width = std::max(min.w, vw);
    f1.Height = std::max(min.h, vh);

    // The bars stand along the client area's right and bottom edges; the
    // vertical one beside the part that scrolls, below the score bar.
    const double scrolledTop = frm.fraScore->Visible ? kScoreBarTop + frm.fraScore->Height : frm.ToolbarHeight();
    frm.VScroll1->Left = cw - barW;
    frm.VScroll1->Top = scrolledTop;
    frm.VScroll1->Height = std::max(barW, vh - scrolledTop);
    frm.HScroll1->Left = 0;
    frm.HScroll1->Top = ch - barH;
    frm.HScroll1->Width = std::max(barH, vw);
    ShowScrollBar(*frm.HScroll1, needH, vw, f1.Width);
    ShowScrollBar(*frm.VScroll1, needV, vh, f1.Height);

    // The lesson frame and the score bar span the work area, leaving the
    // designed margin on the right; a lesson's frame keeps at least the
    // smallest work area's height (what the work area does not show of it
    // holds nothing).
    Frame& lesson = *frm.fraLesson0;
    lesson.Width = f1.Width - 200;
    lesson.Height = g.nLesson == 0 ? f1.Height - lesson.Top : std::max(min.h, f1.Height - lesson.Top);
    frm.fraScore->Width = f1.Width - 200;
    // The list and its buttons keep within the part of the window in view,
    // the buttons along its right edge.
    const double inView = std::min(lesson.Width.v(), vw - 200);
    frm.lvwLesson->Height = lesson.Height - 900;
    frm.lvwLesson->Width = inView - 1800;
    frm.fraLevels->Left = inView - 1500;
    frm.cmdStart->Left = inView - 1500;
    frm.cmdHelp->Left = inView - 1500;

    // The frame stands where the bars say.
    HScroll1_Change(frm, (*frm.HScroll1)->value());
    VScroll1_Change(frm, (*frm.VScroll1)->value());
    frm.update();
}

QSize OpeningSize(const frmTonquill& frm) {
    const Minimum min = MinimumFor(0);
    const int bars = frm.menuBar()->sizeHint().height() + TwipsToPixels(frm.ToolbarHeight()) +
                     frm.statusBar()->sizeHint().height();
    return {TwipsToPixels(min.w) + 1, TwipsToPixels(min.h) + 1 + bars};
}

void ShowMainWindow(frmTonquill& frm) {
    const QRect screen = AvailableScreen();
    const QMargins frame = FrameMarginsOf(frm);
    const QSize size = OpeningSize(frm);
    frm.resize(size);
    ActivateLayout(frm);
    QRect outer(QPoint(), size.grownBy(frame));
    if (outer.width() > screen.width() || outer.height() > screen.height()) {
        // Too small a screen: the window takes all of it.
        outer = screen;
    } else {
        // Centred where the palettes' designed places still lie on the
        // screen around it; else in the corner, which leaves them the most room.
        outer.moveCenter(screen.center());
        if (!DesignedLayoutFits(frm, outer, frame, screen)) outer.moveTopLeft(screen.topLeft());
    }
    frm.setGeometry(outer.marginsRemoved(frame));
    frm.show();
    // A frame other than the one reserved for, known once shown: its corner
    // goes where the reserved one's would have stood.
    if (FrameMarginsOf(frm) != frame) frm.move(outer.topLeft());
}

std::vector<const QWidget*> ShownExercise(const frmTonquill& frm) {
    std::vector<const QWidget*> v;
    if (!frm.fraLesson0->isVisibleTo(&frm)) return v;
    for (const QObject* child : frm.fraLesson0->children()) {
        if (!child->isWidgetType() || dynamic_cast<const BarLine*>(child)) continue;
        const auto* w = static_cast<const QWidget*>(child);
        if (w->isVisibleTo(&frm)) v.push_back(w);
    }
    for (int i = 1; i <= frm.chkGroup.UBound(); ++i)
        if (frm.chkGroup.IsLoaded(i) && frm.chkGroup(i).isVisibleTo(&frm)) v.push_back(&frm.chkGroup(i));
    return v;
}

void FitWindowToLesson(frmTonquill& frm) {
    const Minimum min = MinimumFor(g.nLesson);
    const Minimum usual = MinimumFor(0);
    if (min.w <= usual.w && min.h <= usual.h) {
        // Back to its former size once that lesson is left, unless the
        // student has moved or sized it since.
        if (!frm.GeometryBeforeLesson.isEmpty() && frm.geometry() == frm.GeometryForLesson)
            frm.setGeometry(frm.GeometryBeforeLesson);
        frm.GeometryBeforeLesson = frm.GeometryForLesson = QRect();
        ResizeLessonFrame(frm);
        return;
    }
    if (frm.isMaximized() || frm.isFullScreen()) return;
    ActivateLayout(frm);
    const QRect screen = AvailableScreen();
    const QMargins frame = FrameMarginsOf(frm);
    const QSize client = frm.ClientArea->size();
    // Everything around the client area: menus, status bar, window frame.
    const QSize around = frm.geometry().marginsAdded(frame).size() - client;
    // The whole work area where the screen has room for it. In a direction
    // the screen is too small for, as much as the exercise needs, which
    // leaves the palettes more of the screen; the scroll bar that direction
    // then needs stands across the other, which grows by its breadth where
    // the screen has room, so that the work area's whole breadth stays in
    // view and the frame does not scroll that way for nothing.
    const QSize whole(TwipsToPixels(min.w), TwipsToPixels(min.h));
    const bool tooWide = whole.width() + around.width() > screen.width();
    const bool tooTall = whole.height() + around.height() > screen.height();
    QSize want = whole;
    if (tooWide || tooTall) {
        constexpr int kMargin = 8;
        QRect extent;
        const QPoint corner = frm.Frame1->mapToGlobal(QPoint(0, 0));
        for (const QWidget* w : ShownExercise(frm)) extent |= QRect(w->mapToGlobal(QPoint(0, 0)) - corner, w->size());
        if (tooWide) {
            want.setWidth(std::min(whole.width(), extent.right() + 1 + kMargin + frm.VScroll1->width()));
            want.setHeight(whole.height() + frm.HScroll1->height());
        }
        if (tooTall) {
            want.setHeight(std::min(whole.height(), extent.bottom() + 1 + kMargin + frm.HScroll1->height()));
            if (!tooWide) want.setWidth(whole.width() + frm.VScroll1->width());
        }
    }
    const QSize grow = (want - client).expandedTo(QSize(0, 0));
    if (grow.isNull()) return;
    QRect outer = frm.geometry().marginsAdded(frame);
    outer.setSize((outer.size() + grow).boundedTo(screen.size()));
    // Kept on the screen: moved left and up as far as it has grown past it.
    outer.moveRight(std::min(outer.right(), screen.right()));
    outer.moveBottom(std::min(outer.bottom(), screen.bottom()));
    outer.moveLeft(std::max(outer.left(), screen.left()));
    outer.moveTop(std::max(outer.top(), screen.top()));
    if (frm.GeometryBeforeLesson.isEmpty()) frm.GeometryBeforeLesson = frm.geometry();
    frm.setGeometry(outer.marginsRemoved(frame));
    frm.GeometryForLesson = frm.geometry();
    ResizeLessonFrame(frm);
}

QPoint ClientOrigin(const frmTonquill& frm) { return frm.ClientArea->mapToGlobal(QPoint(0, 0)); }

QPointF ScreenShortfall(const frmTonquill& frm) {
    const QRect screen = AvailableScreen();
    const QPoint origin = ClientOrigin(frm);
    const double w = PixelsToTwips(screen.right() + 1 - origin.x());
    const double h = PixelsToTwips(screen.bottom() + 1 - origin.y());
    return {std::max(0.0, kReferenceScreenWidth - w), std::max(0.0, kReferenceScreenHeight - h)};
}

// A scroll moves the lesson under a pointer that stays put: the preview of
// the press it showed, and its leger lines, go until the pointer moves.
void HScroll1_Change(frmTonquill& frm, int v) {
    HideStaffPreviews(frm);
    frm.Frame1->Left = -(v / 100.0) * frm.Frame1->Width;
}

void VScroll1_Change(frmTonquill& frm, int v) {
    HideStaffPreviews(frm);
    frm.Frame1->Top = -(v / 100.0) * frm.Frame1->Height;
    // The score bar stays under the toolbar while the lesson scrolls beneath it.
    frm.fraScore->Top = kScoreBarTop - frm.Frame1->Top;
    frm.fraScore->raise();
    frm.PaletteRoomStrip->raise();
    frm.HScroll1->raise();
    frm.VScroll1->raise();
    frm.Toolbar->raise();
}

bool WheelScroll(frmTonquill& frm, QWheelEvent* e) {
    const QPoint d = e->angleDelta();
    const bool across = std::abs(d.x()) > std::abs(d.y()) || (e->modifiers() & Qt::ShiftModifier);
    Hosted<QScrollBar>* bar = across ? frm.HScroll1 : frm.VScroll1;
    if (!bar->Visible) bar = across ? frm.VScroll1 : frm.HScroll1;
    if (!bar->Visible) return false;
    QWheelEvent forwarded(e->position(), e->globalPosition(), e->pixelDelta(), d, e->buttons(),
                          e->modifiers() & ~Qt::ShiftModifier, e->phase(), e->inverted());
    QCoreApplication::sendEvent(bar->get(), &forwarded);
    return true;
}

}  // namespace tq
