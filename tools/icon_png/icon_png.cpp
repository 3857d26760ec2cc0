// icon_png: writes the window icon's sizes drawn beforehand
// (data/images/app_icon.rgba) as PNG files laid out as an icon theme, so that
// an install gives desktop menus that draw no SVG the same pictures:
//
//   icon_png INPUT FOLDER NAME    writes FOLDER/NxN/apps/NAME.png for each size
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

#include "shell/app_icon.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icon_png INPUT FOLDER NAME\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "icon_png: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray pixels = input.readAll();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    qsizetype at = 0;
    for (int side : tq::kAppIconSides) {
        const qsizetype bytes = qsizetype{side} * side * 4;
        if (at + bytes > pixels.size()) {
            std::fprintf(stderr, "icon_png: %s ends before the %d-pixel size\n", argv[1], side);
            return 1;
        }
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData() + at), side, side, side * 4,
                           QImage::Format_RGBA8888_Premultiplied);
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(side);
        const QString file = apps + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(apps) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "icon_png: cannot write %s\n", qPrintable(file));
            return 1;
        }
        at += bytes;
    }
    if (at != pixels.size()) {
        std::fprintf(stderr, "icon_png: %s holds more than the icon's sizes\n", argv[1]);
        return 1;
    }
    return 0;
}
