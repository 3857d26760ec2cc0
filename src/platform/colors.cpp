/*
 * Maps desktop colour indexes to roles of the application's palette.
 */
#include "platform/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace tq {

QColor SystemQColor(int index) {
    // Read afresh on each call, so a changed palette shows at the next lookup.
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 15: return pal.color(QPalette::Button);
    case 16: return pal.color(QPalette::Dark);
    case 20: return pal.color(QPalette::Light);
    case 21: return pal.color(QPalette::Shadow);
    default: return QColor(Qt::black);
    }
}

}  // namespace tq
