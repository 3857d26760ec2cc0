#pragma once
// Colours are kept as numbers packed blue-green-red (0xFF0000 is blue, 255
// is red), the form in which the lesson code builds them with RGB() and
// compares them. Painting converts through ToQColor, the one place that knows
// the byte order.
#include <QColor>
#include <cstdint>

namespace tq {

using OleColor = std::uint32_t;

constexpr OleColor RGB(int r, int g, int b) {
    return static_cast<OleColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// System colours: numbers with the high bit set name a colour of the
// desktop's scheme by its index (button face 15, button shadow 16, 3-D
// highlight 20, 3-D dark shadow 21).
constexpr OleColor kSystemColorFlag = 0x80000000u;
constexpr OleColor SystemColor(int index) { return kSystemColorFlag | static_cast<OleColor>(index); }
constexpr OleColor vbButtonFace = SystemColor(15);
constexpr OleColor vbButtonShadow = SystemColor(16);
constexpr OleColor vb3DHighlight = SystemColor(20);
constexpr OleColor vb3DDKShadow = SystemColor(21);

// The desktop's colour for a system colour index (black for one it lacks).
QColor SystemQColor(int index);

inline QColor ToQColor(OleColor c) {
    if (c & kSystemColorFlag) return SystemQColor(static_cast<int>(c & 0xFFu));
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

constexpr OleColor vbBlack = RGB(0, 0, 0);
constexpr OleColor vbWhite = RGB(255, 255, 255);

}  // namespace tq
