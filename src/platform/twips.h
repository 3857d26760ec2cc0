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

// A position or length in twips moved onto the pixel grid, still in twips.
// The allowance keeps a value computed as 1234.9999999 on its own pixel edge.
inline double PixelEdgeAtOrAfter(double twips) { return kTwipsPerPixel * std::ceil(twips / kTwipsPerPixel - 1e-9); }
inline double PixelEdgeAtOrBefore(double twips) { return kTwipsPerPixel * std::floor(twips / kTwipsPerPixel + 1e-9); }
inline double NearestPixelEdge(double twips) { return kTwipsPerPixel * std::round(twips / kTwipsPerPixel); }

}  // namespace tq
