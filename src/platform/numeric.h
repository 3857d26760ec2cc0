#pragma once
// Number conversions with the meanings the lesson arithmetic relies on:
// Int rounds down (also below zero), RoundHalfEven is the banker's rounding of
// a conversion to a whole number, Mod keeps the sign of the dividend and Val
// reads the number a text begins with.
#include <QString>
#include <cmath>
#include <optional>

namespace tq {

inline int Int(double x) { return static_cast<int>(std::floor(x)); }

inline int RoundHalfEven(double x) {
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5) return static_cast<int>(f) + 1;
    if (diff < 0.5) return static_cast<int>(f);
    const int fi = static_cast<int>(f);
    return (fi % 2 == 0) ? fi : fi + 1;
}

inline int Mod(int a, int b) { return b == 0 ? 0 : a % b; }

// The whole number nearest to x, halves to even, when it lies in lo..hi;
// nothing otherwise (NaN and the infinities included). Numbers read from a
// data file go through here, so that no text can overflow a conversion.
inline std::optional<int> WholeNumberIn(double x, int lo, int hi) {
    const double r = std::nearbyint(x);  // the default rounding mode halves to even
    if (!(r >= lo && r <= hi)) return std::nullopt;
    return static_cast<int>(r);
}

// The leading decimal number of a text: blanks first are skipped, then an
// optional sign, digits and an optional fraction. No number gives 0; a number
// too large for a double gives an infinity of its sign.
double Val(const QString& text);

}  // namespace tq
