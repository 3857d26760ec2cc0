#pragma once
// Twips are the unit of the program: 15 twips to one logical pixel. The
// platform and the symbol widgets convert when painting and when turning a
// mouse position into twips; the rest converts through these helpers where it
// measures in whole pixels (a widget's pixel offsets, text widths, snapping).
#include <cmath>

namespace tq {

constexpr double kTwipsPerPixel = 15.0;

inline int TwipsToPixels(double twips) { return static_cast<int>(std::floor(twips / kTwipsPerPixel + 0.5)); }
inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

}  // namespace tq
