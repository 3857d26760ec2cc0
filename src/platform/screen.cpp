#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/twips.h"

namespace tq {
namespace {
QRect gOverride;
}

QRect AvailableScreen() {
    if (!gOverride.isEmpty()) return gOverride;
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return QRect(0, 0, TwipsToPixels(kReferenceScreenWidth), TwipsToPixels(kReferenceScreenHeight));
    return s->availableGeometry();
}

void SetAvailableScreen(const QRect& pixels) { gOverride = pixels; }

QSizeF ScreenSizeTwips() {
    const QRect r = AvailableScreen();
    return QSizeF(PixelsToTwips(r.width()), PixelsToTwips(r.height()));
}

void SetScreenSizeTwips(const QSizeF& size) {
    SetAvailableScreen(size.isEmpty() ? QRect() : QRect(0, 0, TwipsToPixels(size.width()), TwipsToPixels(size.height())));
}

QMargins TypicalFrameMargins() { return QMargins(4, 30, 4, 6); }

QMargins FrameMarginsOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
    // Without a title bar it is not yet the window manager's frame (a
    // platform without one reports a thin border of its own).
    return m.top() > m.bottom() ? m : TypicalFrameMargins();
}

}  // namespace tq
