#include "shell/window_layout.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "common/state.h"
#include "platform/numeric.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

// The smallest work area: larger for the open and short scores of lesson 95.
struct Minimum {
    double w, h;
};
Minimum MinimumFor(int lesson) { return lesson == 95 ? Minimum{15360, 11520} : Minimum{14460, 8025}; }

// Shows a scroll bar with the share of the frame that does not fit as its
// maximum, or hides it.
void ShowScrollBar(Hosted<QScrollBar>& bar, bool needed, double visible, double whole) {
    if (needed) {
        (*bar.get()).setMaximum(100 - Int(visible / whole * 100));
        bar.Visible = true;
        bar.update();
    } else {
        bar.Visible = false;
    }
}

}  // namespace

void ResizeLessonFrame(frmTonquill& frm) {
    // A window shown before its lesson frame is built is laid out once it is.
    if (!frm.LessonFrameBuilt()) return;
    const QSizeF s = frm.OuterSizeTwips();
    ResizeLessonFrameFor(frm, s.width(), s.height());
}

void ResizeLessonFrameFor(frmTonquill& frm, double W, double H) {
    const Minimum min = MinimumFor(g.nLesson);
    Frame& f1 = *frm.Frame1;
    f1.Top = 0;
    f1.Left = 0;
    f1.Width = W > min.w ? W + 100 : min.w;
    f1.Height = H > min.h ? H + 100 : min.h;

    frm.VScroll1->Left = W - frm.VScroll1->Width - 140;
    if (H - frm.HScroll1->Height - 2000 > 0) frm.VScroll1->Height = H - frm.HScroll1->Height - 1185;
    frm.HScroll1->Top = H - frm.HScroll1->Height - 690;
    frm.HScroll1->Width = W - frm.VScroll1->Width - 1650;

    ShowScrollBar(*frm.HScroll1, W - 140 < f1.Left + f1.Width && f1.Width <= min.w, W - 140, f1.Width + f1.Left);
    ShowScrollBar(*frm.VScroll1, H - 1200 < f1.Top + f1.Height && f1.Height <= min.h, H - 1200, f1.Height + f1.Top);
    frm.update();

    Frame& lesson = *frm.fraLesson0;
    lesson.Width = f1.Width > min.w ? W - 200 : min.w - 200;
    if (H - 1160 - frm.fraScore->Height > 0) {
        if (g.nLesson == 0)
            lesson.Height = H - 1400;
        else if (g.nLesson == 95)
            lesson.Height = f1.Height > 11520 ? H - 1360 - frm.fraScore->Height : 11520;
        else
            lesson.Height = f1.Height > 8025 ? H - 1160 - frm.fraScore->Height : 8025;
    }
    frm.fraScore->Width = f1.Width > min.w ? W - 200 : min.w - 200;
    frm.lvwLesson->Height = lesson.Height - 900;
    frm.lvwLesson->Width = W - 2000;
    frm.fraLevels->Left = W - 1700;
    frm.cmdStart->Left = W - 1700;
    frm.cmdHelp->Left = W - 1700;

    // The scroll bars and the toolbar stay in front of the scrolled frame.
    frm.HScroll1->raise();
    frm.VScroll1->raise();
    frm.Toolbar->raise();
}

QSize OpeningSize(const frmTonquill& frm) {
    const Minimum min = MinimumFor(0);
    const int bars = frm.menuBar()->sizeHint().height() + TwipsToPixels(frm.ToolbarHeight()) +
                     frm.statusBar()->sizeHint().height();
    // One pixel more than the minimum: the layout shows a scroll bar for a
    // window exactly as wide or as high as the minimum.
    return {TwipsToPixels(min.w) + 1, TwipsToPixels(min.h) + 1 + bars};
}

void ShowMainWindow(frmTonquill& frm) {
    const QSize size = OpeningSize(frm);
    // The window's frame is known only once it has been shown.
    const QSize frame = frm.frameGeometry().size() - frm.geometry().size();
    const QSizeF screen = ScreenSizeTwips();
    if (size.width() + frame.width() > TwipsToPixels(screen.width()) ||
        size.height() + frame.height() > TwipsToPixels(screen.height())) {
        frm.showMaximized();
        return;
    }
    frm.resize(size);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size + frame);
        r.moveCenter(s->availableGeometry().center());
        frm.move(r.topLeft());
    }
    frm.show();
}

void HScroll1_Change(frmTonquill& frm, int v) { frm.Frame1->Left = -(v / 100.0) * frm.Frame1->Width; }

void VScroll1_Change(frmTonquill& frm, int v) { frm.Frame1->Top = -(v / 100.0) * frm.Frame1->Height; }

}  // namespace tq
