#include "shell/app_icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QResource>

namespace tq {

QIcon AppIcon() {
    QIcon icon;
    if (qApp->devicePixelRatio() == 1.0) {
        // The sizes one after another, each a square of premultiplied R, G,
        // B, A bytes, row by row.
        const QByteArray pixels = QResource(QStringLiteral(":/images/app_icon.rgba")).uncompressedData();
        qsizetype at = 0;
        for (int side : kAppIconSides) {
            const qsizetype bytes = qsizetype{side} * side * 4;
            if (at + bytes > pixels.size()) break;
            const QImage image(reinterpret_cast<const uchar*>(pixels.constData() + at), side, side, side * 4,
                               QImage::Format_RGBA8888_Premultiplied);
            icon.addPixmap(QPixmap::fromImage(image));
            at += bytes;
        }
        return icon;
    }
    const QIcon drawing(QStringLiteral(":/images/app.svg"));
    for (int side : kAppIconSides) icon.addPixmap(drawing.pixmap(side, side));
    return icon;
}

}  // namespace tq
