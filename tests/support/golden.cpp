#include "support/golden.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tqtest {
namespace {

constexpr double kMaxDifferentShare = 0.005;

// Red marks are few pixels of a whole picture, often fewer than the share
// above lets differ, so they are compared on their own: a pixel clearly red
// in one picture must be at least faintly red in the other. The two levels
// leave room for anti-aliased edges and for the stored form's nearest
// colours (up to 32 off in a channel, 64 in redness), so an unchanged
// picture loses or gains no red pixel; a mark that vanished or moved does.
constexpr int kClearlyRed = 128;
constexpr int kFaintlyRed = 48;
constexpr long kMaxRedPixelsLostOrGained = 8;

// How much redder than green and blue a pixel is.
int Redness(QRgb p) { return qRed(p) - std::max(qGreen(p), qBlue(p)); }

// Pixels clearly red in `a` that are not even faintly red in `b`.
long RedPixelsMissingFrom(const QImage& a, const QImage& b) {
    long missing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            missing += Redness(a.pixel(x, y)) >= kClearlyRed && Redness(b.pixel(x, y)) < kFaintlyRed;
    return missing;
}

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

// The picture as it is stored: with a table of 256 colours, each pixel the
// nearest of them. The table holds the picture's 131 most frequent colours,
// which most pictures never exceed, and an even spread of 125 that keeps
// every other pixel within 32 of its colour in each channel, far within what
// a comparison tolerates; the file is several times smaller.
QImage StoredForm(const QImage& img) {
    std::unordered_map<QRgb, long> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++counts[img.pixel(x, y)];
    std::vector<std::pair<long, QRgb>> byCount;
    for (const auto& [colour, count] : counts) byCount.emplace_back(-count, colour);
    // Ties are broken by colour, so that the same picture is always stored
    // as the same file.
    std::sort(byCount.begin(), byCount.end());
    QList<QRgb> table;
    for (int r = 0; r < 5; ++r)
        for (int g = 0; g < 5; ++g)
            for (int b = 0; b < 5; ++b) table.append(qRgb(r * 255 / 4, g * 255 / 4, b * 255 / 4));
    for (size_t i = 0; i < byCount.size() && table.size() < 256; ++i)
        if (!table.contains(byCount[i].second)) table.append(byCount[i].second);
    std::sort(table.begin(), table.end());
    // Each colour's place in the table: the entry nearest in its farthest
    // channel.
    std::unordered_map<QRgb, int> place;
    for (const auto& [colour, count] : counts) {
        int best = 0, bestDistance = 256;
        for (int i = 0; i < table.size(); ++i) {
            const QRgb t = table[i];
            const int d = std::max({std::abs(qRed(colour) - qRed(t)), std::abs(qGreen(colour) - qGreen(t)),
                                    std::abs(qBlue(colour) - qBlue(t))});
            if (d < bestDistance) best = i, bestDistance = d;
        }
        place[colour] = best;
    }
    QImage stored(img.size(), QImage::Format_Indexed8);
    stored.setColorTable(table);
    for (int y = 0; y < img.height(); ++y) {
        uchar* line = stored.scanLine(y);
        for (int x = 0; x < img.width(); ++x) line[x] = static_cast<uchar>(place[img.pixel(x, y)]);
    }
    return stored;
}

}  // namespace

bool GoldenDifference::Matches() const {
    return share <= kMaxDifferentShare && redLost <= kMaxRedPixelsLostOrGained && redGained <= kMaxRedPixelsLostOrGained;
}

GoldenDifference CompareWithReference(const QImage& picture, const QImage& reference) {
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    const QImage ref = reference.convertToFormat(QImage::Format_RGB32);
    return {DifferentShare(img, ref), RedPixelsMissingFrom(ref, img), RedPixelsMissingFrom(img, ref)};
}

QString GoldenPath(const QString& folder, const QString& name) {
    return SourceFile(QStringLiteral("tests/%1/%2.png").arg(folder, name));
}

QString SourceFile(const QString& path) { return QStringLiteral(TONQUILL_SOURCE_DIR "/") + path; }

void ExpectMatchesGolden(const QImage& picture, const QString& folder, const QString& name, int minInk) {
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ink += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(ink, minInk) << name.toStdString() << " drew almost nothing";

    const QString path = GoldenPath(folder, name);
    if (qEnvironmentVariable("TONQUILL_UPDATE_GOLDEN") == "1") {
        const QImage stored = StoredForm(img);
        EXPECT_EQ(DifferentShare(stored.convertToFormat(QImage::Format_RGB32), img), 0.0)
            << name.toStdString() << " lost colours in its stored form";
        ASSERT_TRUE(stored.save(path, "PNG", 0)) << path.toStdString();  // smallest file
        return;
    }
    QImage ref(path);
    ASSERT_FALSE(ref.isNull()) << "no reference picture " << path.toStdString()
                               << " (run with TONQUILL_UPDATE_GOLDEN=1 to write it)";
    ref = ref.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ref.size(), img.size()) << name.toStdString();
    const GoldenDifference diff = CompareWithReference(img, ref);
    if (!diff.Matches()) img.save(QDir::temp().filePath(name + "-actual.png"));
    EXPECT_LE(diff.share, kMaxDifferentShare) << name.toStdString() << ": " << diff.share * 100
                                              << "% of the pixels differ";
    EXPECT_LE(diff.redLost, kMaxRedPixelsLostOrGained)
        << name.toStdString() << ": " << diff.redLost << " red pixels of the reference are not red (a mark lost or moved)";
    EXPECT_LE(diff.redGained, kMaxRedPixelsLostOrGained)
        << name.toStdString() << ": " << diff.redGained
        << " red pixels are not red in the reference (a mark added or moved)";
}

}  // namespace tqtest
