#include "shell/app_icon.h"

namespace tq {

QIcon AppIcon() {
    const QIcon drawing(QStringLiteral(":/images/app.svg"));
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64}) icon.addPixmap(drawing.pixmap(side, side));
    return icon;
}

}  // namespace tq
