/*
 * Compares pictures of the lesson frame pixel by pixel to tell how a symbol's ink shows in the
 * preview. DrawnRegion takes a picture together with its place in the frame. HowInkShows walks an
 * area given in twips, finds the ink in one such picture and sorts the same frame pixels of
 * another by LookOfPixel. The counts land in an InkShown, which Describe puts into words.
 */
#include "support/preview_ink.h"

#include <QColor>
#include <algorithm>

#include "shell/frm_tonquill.h"

namespace tqtest {
namespace {

enum class Look { Ink, Grey, White, Edge };

// A pixel as the eye reads it: dark or coloured ink; the preview's grey (a
// level grey, darker than an edge of black ink fading into white mostly
// is); white; or something between.
Look LookOfPixel(QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    const int spread = std::max({r, g, b}) - std::min({r, g, b});
    const int level = qGray(p);
    // The spread is tested before the greys, so a coloured pixel of middling level counts as ink:
    // (200, 100, 100) has level 134, which would otherwise read as grey.
    if (spread > 40 || level < 100) return Look::Ink;
    if (level > 235) return Look::White;
    if (level >= 120 && level <= 200) return Look::Grey;
    // Levels 100 to 119 and 201 to 235 end here.
    return Look::Edge;
}

}  // namespace

FrameRegion DrawnRegion(tq::frmTonquill& frm, const QRect& pixels) {
    const QRect within = pixels.intersected(frm.fraLesson0->rect());
    // The clipped corner is stored, not the one asked for, since the grabbed picture starts there.
    return {frm.fraLesson0->grab(within).toImage().convertToFormat(QImage::Format_RGB32), within.topLeft()};
}

InkShown HowInkShows(const FrameRegion& reference, const FrameRegion& shown, const QRectF& part,
                     const FrameRegion* bareIn, const std::vector<QRectF>& except) {
    std::vector<QRect> skipped;
    // Fifteen twips make a pixel, and toAlignedRect rounds outwards, so a pixel partly covered is
    // skipped whole.
    for (const QRectF& r : except) skipped.push_back(QRectF(r.topLeft() / 15.0, r.bottomRight() / 15.0).toAlignedRect());
    InkShown r;
    const QRect px = QRectF(part.topLeft() / 15.0, part.bottomRight() / 15.0).toAlignedRect();
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x) {
            const QPoint a = QPoint(x, y) - reference.origin, b = QPoint(x, y) - shown.origin;
            if (!reference.picture.rect().contains(a) || !shown.picture.rect().contains(b)) continue;
            if (LookOfPixel(reference.picture.pixel(a)) != Look::Ink) continue;
            if (std::any_of(skipped.begin(), skipped.end(), [x, y](const QRect& r) { return r.contains(x, y); }))
                continue;
            if (bareIn) {
                const QPoint c = QPoint(x, y) - bareIn->origin;
                if (!bareIn->picture.rect().contains(c) || LookOfPixel(bareIn->picture.pixel(c)) != Look::White)
                    continue;
            }
            ++r.ink;
            switch (LookOfPixel(shown.picture.pixel(b))) {
                case Look::Ink: ++r.kept; break;
                case Look::Grey: ++r.grey; break;
                case Look::White: ++r.white; break;
                // Counted in ink alone, so kept, grey and white may add up to less than ink.
                case Look::Edge: break;
            }
        }
    return r;
}

std::string InkShown::Describe() const {
    return std::to_string(ink) + " pixels of ink: " + std::to_string(kept) + " in their own colours, " +
           std::to_string(grey) + " grey, " + std::to_string(white) + " bare";
}

}  // namespace tqtest
