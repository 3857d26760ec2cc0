#pragma once
// Texts from people and files (a player's name above all) shown where there
// is room for one line: whatever they hold, they stay on that line, and a
// text far longer than the line costs no more to show than one that fits.
#include <QString>
#include <QStringView>

class QFontMetrics;

namespace tq {

// How a line break inside such a text is shown: "↵".
inline constexpr char16_t kLineBreakMark = u'\u21B5';

// More characters than any line of the program shows: a longer text is cut
// here before it is measured or laid out.
inline constexpr qsizetype kMaxOneLineChars = 256;

// text on one line: every character that breaks a line (CR, LF, VT, FF, the
// next-line control U+0085, the line and paragraph separators) shown as
// kLineBreakMark, and a text of more than kMaxOneLineChars code points cut
// there and ended with "…".
QString OneLineText(QStringView text);

// OneLineText, cut further and ended with "…" where it is wider than width
// pixels in the font of metrics.
QString ElidedOneLine(QStringView text, const QFontMetrics& metrics, int width);

}  // namespace tq
