#pragma once
// How a symbol's ink shows in the preview a hover draws, read off pictures
// of the lesson frame: a part of a symbol the next press leaves standing
// shows in its own colours, one it takes away shows grey.
#include <QImage>
#include <QRect>
#include <QRectF>
#include <string>
#include <vector>

namespace tq {
class frmTonquill;
}

namespace tqtest {

// A region of the lesson frame drawn as it stands: `origin` is its top-left
// pixel in the frame.
struct FrameRegion {
    QImage picture;
    QPoint origin;
};

// The lesson frame's pixels within `pixels` (frame pixels), drawn now.
FrameRegion DrawnRegion(tq::frmTonquill& frm, const QRect& pixels);

// Of the pixels drawn dark or in a colour within `part` (twips of the
// frame) in `reference`, how many show so in `shown` (kept), how many grey
// as the preview draws (grey), and how many bare (white). With `bareIn`,
// only the pixels bare there count: ink a press takes where other ink
// then stands shows that ink. Pixels within `except` do not count (ink of
// another symbol that reaches into `part`).
struct InkShown {
    int ink = 0;
    int kept = 0;
    int grey = 0;
    int white = 0;
    // Most of it in its own colours.
    bool Standing() const { return ink > 0 && 10 * kept >= 7 * ink; }
    // Most of it grey: shown going (or, for a symbol written, coming).
    bool Grey() const { return ink > 0 && 2 * grey >= ink && 2 * kept < ink; }
    std::string Describe() const;
};
InkShown HowInkShows(const FrameRegion& reference, const FrameRegion& shown, const QRectF& part,
                     const FrameRegion* bareIn = nullptr, const std::vector<QRectF>& except = {});

}  // namespace tqtest
