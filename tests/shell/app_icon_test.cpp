// The window icon: drawn from its SVG into fixed sizes once, and the same on
// the palettes a lesson opens, so that a new window does not draw it again.
#include <QFile>
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include "shell/app_icon.h"
#include "support/golden.h"

#include "support/lesson_fixture.h"

namespace {

// The pixels an icon image actually paints (not fully transparent).
int AppIconPaintedPixels(const QImage& image) {
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return painted;
}

using AppIconTest = tqtest::LessonTest;

TEST_F(AppIconTest, MainWindowAndPalettesCarryTheIconDrawnInFixedSizes) {
    const QIcon icon = frm.windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    // A scalable icon lists no sizes: X11 would draw it at up to 128 pixels
    // for every window made.
    ASSERT_FALSE(sizes.isEmpty());
    for (const QSize& size : sizes) {
        EXPECT_LE(size.width(), 64);
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.size(), size);
        EXPECT_GT(AppIconPaintedPixels(image), size.width() * size.height() / 8) << size.width();
    }

    Open(8, Mode::Practice);
    tq::PaletteWindow* notes = ShownPalette(tq::PaletteId::Notes);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->windowIcon().availableSizes(), sizes);
}

// The sizes are shipped drawn beforehand; they must be, pixel for pixel, what
// drawing app.svg gives. After a change of the SVG, running this test with
// TONQUILL_UPDATE_GOLDEN=1 draws them anew into data/images/app_icon.rgba.
TEST(AppIcon, EachSizeIsTheSvgDrawnAtThatSize) {
    const QIcon drawing(QStringLiteral(":/images/app.svg"));
    const QList<QSize> sizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    auto drawn = [&drawing](const QSize& size) {
        return drawing.pixmap(size).toImage().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    };
    if (qEnvironmentVariable("TONQUILL_UPDATE_GOLDEN") == "1") {
        QFile file(tqtest::SourceFile(QStringLiteral("data/images/app_icon.rgba")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.fileName().toStdString();
        for (const QSize& size : sizes) {
            const QImage image = drawn(size);
            ASSERT_EQ(image.bytesPerLine(), size.width() * 4);
            file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        }
        return;
    }
    const QIcon icon = tq::AppIcon();
    ASSERT_EQ(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
        const QImage shipped = icon.pixmap(size).toImage().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        EXPECT_TRUE(shipped == drawn(size)) << size.width() << " pixels: not app.svg as drawn now";
    }
}

}  // namespace
