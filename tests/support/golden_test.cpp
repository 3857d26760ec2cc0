// The golden-picture comparison itself: red marks are a small part of a
// picture, so a mark that vanished or moved must fail even where it changes
// fewer pixels than the share of differing pixels allows.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/golden.h"

namespace tqtest {
namespace golden_test {

namespace {

bool IsRedMarkPixel(QRgb p) { return qRed(p) - std::max(qGreen(p), qBlue(p)) >= 48; }

// A picture whose red marks lie in few pixels: its marks are fewer pixels
// than the share lets differ.
QImage Reference() {
    const QImage ref(GoldenPath("lessons/sevenths/golden", "lesson76_two_keys"));
    return ref.convertToFormat(QImage::Format_RGB32);
}

// Where the picture's red sharps before the chord of bar 4 stand.
const QRect kSharpsOfBar4(478, 58, 28, 52);

// The picture with the red pixels inside `area` turned white.
QImage WithoutRed(const QImage& src, const QRect& area) {
    QImage img = src;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (area.contains(x, y) && IsRedMarkPixel(img.pixel(x, y))) img.setPixel(x, y, qRgb(255, 255, 255));
    return img;
}

TEST(GoldenComparison, AnUnchangedPictureMatches) {
    const QImage ref = Reference();
    ASSERT_FALSE(ref.isNull());
    const GoldenDifference diff = CompareWithReference(ref, ref);
    EXPECT_EQ(diff.share, 0.0);
    EXPECT_EQ(diff.redLost, 0);
    EXPECT_EQ(diff.redGained, 0);
    EXPECT_TRUE(diff.Matches());
}

TEST(GoldenComparison, LostMarksFailThoughFewPixelsDiffer) {
    const QImage ref = Reference();
    ASSERT_FALSE(ref.isNull());
    struct Case {
        const char* what;
        QRect area;
        bool withinShare;  // the share alone would have let the picture pass
    };
    const Case cases[] = {
        {"every mark", ref.rect(), false},
        {"the sharps of bar 4 alone", kSharpsOfBar4, true},
        {"the red key-name tile alone", QRect(215, 208, 30, 24), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage lost = WithoutRed(ref, c.area);
        ASSERT_NE(lost, ref) << "the area holds no red mark";
        const GoldenDifference diff = CompareWithReference(lost, ref);
        if (c.withinShare) {
            EXPECT_LE(diff.share, 0.005);
        }
        EXPECT_GT(diff.redLost, 8);
        EXPECT_FALSE(diff.Matches());
    }
}

TEST(GoldenComparison, MovedOrAddedMarksFail) {
    const QImage ref = Reference();
    ASSERT_FALSE(ref.isNull());
    // The sharps of bar 4 drawn 4 pixels further right.
    QImage moved = WithoutRed(ref, kSharpsOfBar4);
    for (int y = kSharpsOfBar4.top(); y <= kSharpsOfBar4.bottom(); ++y)
        for (int x = kSharpsOfBar4.left(); x <= kSharpsOfBar4.right(); ++x)
            if (IsRedMarkPixel(ref.pixel(x, y))) moved.setPixel(x + 4, y, ref.pixel(x, y));
    const GoldenDifference movedDiff = CompareWithReference(moved, ref);
    EXPECT_LE(movedDiff.share, 0.005);
    EXPECT_GT(movedDiff.redLost, 8);
    EXPECT_GT(movedDiff.redGained, 8);
    EXPECT_FALSE(movedDiff.Matches());

    // A red mark on a picture whose reference has none there.
    QImage added = ref;
    for (int y = 100; y < 104; ++y)
        for (int x = 20; x < 30; ++x) added.setPixel(x, y, qRgb(255, 0, 0));
    const GoldenDifference addedDiff = CompareWithReference(added, ref);
    EXPECT_EQ(addedDiff.redLost, 0);
    EXPECT_EQ(addedDiff.redGained, 40);
    EXPECT_FALSE(addedDiff.Matches());
}

TEST(GoldenComparison, FaintRedEdgesOfAMarkAreNoLoss) {
    // An anti-aliased edge drawn a little lighter stays a mark: a clearly red
    // pixel that is still faintly red is neither lost nor gained.
    const QImage ref = Reference();
    ASSERT_FALSE(ref.isNull());
    QImage lighter = ref;
    for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width(); ++x) {
            const QRgb p = ref.pixel(x, y);
            if (IsRedMarkPixel(p))
                lighter.setPixel(x, y, qRgb(qRed(p), std::min(255, qGreen(p) + 60), std::min(255, qBlue(p) + 60)));
        }
    const GoldenDifference diff = CompareWithReference(lighter, ref);
    EXPECT_EQ(diff.redLost, 0);
    EXPECT_TRUE(diff.Matches());
}

}  // namespace

}  // namespace golden_test
}  // namespace tqtest
