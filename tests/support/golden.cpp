#include "support/golden.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace tqtest {
namespace {

constexpr double kMaxDifferentShare = 0.005;

// Share of pixels whose colour differs by more than 64 in some channel.
double DifferentShare(const QImage& a, const QImage& b) {
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
                std::abs(qBlue(p) - qBlue(q)) > 64)
                ++differing;
        }
    return static_cast<double>(differing) / (a.width() * a.height());
}

}  // namespace

QString GoldenPath(const QString& folder, const QString& name) {
    return QStringLiteral(TONQUILL_SOURCE_DIR "/tests/%1/%2.png").arg(folder, name);
}

void ExpectMatchesGolden(const QImage& picture, const QString& folder, const QString& name, int minInk) {
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ink += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(ink, minInk) << name.toStdString() << " drew almost nothing";

    const QString path = GoldenPath(folder, name);
    if (qEnvironmentVariable("TONQUILL_UPDATE_GOLDEN") == "1") {
        ASSERT_TRUE(img.save(path)) << path.toStdString();
        return;
    }
    QImage ref(path);
    ASSERT_FALSE(ref.isNull()) << "no reference picture " << path.toStdString()
                               << " (run with TONQUILL_UPDATE_GOLDEN=1 to write it)";
    ref = ref.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ref.size(), img.size()) << name.toStdString();
    const double share = DifferentShare(img, ref);
    if (share > kMaxDifferentShare) img.save(QDir::temp().filePath(name + "-actual.png"));
    EXPECT_LE(share, kMaxDifferentShare) << name.toStdString() << ": " << share * 100 << "% of the pixels differ";
}

}  // namespace tqtest
