// The window icon: drawn from its SVG into fixed sizes once, and the same on
// the palettes a lesson opens, so that a new window does not draw it again.
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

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

}  // namespace
