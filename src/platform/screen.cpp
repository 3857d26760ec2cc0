#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/twips.h"

namespace tq {
namespace {
QSizeF gOverride;
}

QSizeF ScreenSizeTwips() {
    if (!gOverride.isEmpty()) return gOverride;
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return QSizeF(15360, 11520);
    const QRect r = s->availableGeometry();
    return QSizeF(PixelsToTwips(r.width()), PixelsToTwips(r.height()));
}

void SetScreenSizeTwips(const QSizeF& size) { gOverride = size; }

}  // namespace tq
