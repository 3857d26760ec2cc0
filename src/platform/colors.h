#pragma once
// Colours are kept as the platform's colour numbers, blue-green-red packed
// (0xFF0000 is blue, 255 is red), so that comparisons read as the lesson code
// writes them. Painting converts through ToQColor, the one place that knows
// the byte order.
#include <QColor>
#include <cstdint>

namespace tq {

using OleColor = std::uint32_t;

constexpr OleColor RGB(int r, int g, int b) {
    return static_cast<OleColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

inline QColor ToQColor(OleColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

constexpr OleColor vbBlack = RGB(0, 0, 0);
constexpr OleColor vbWhite = RGB(255, 255, 255);

}  // namespace tq
