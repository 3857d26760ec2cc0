/*
 * Flattens text to one bounded line in a single pass, then leaves the cut to a pixel width to the
 * font metrics.
 */
#include "platform/one_line_text.h"

#include <QFontMetrics>
#include <algorithm>

namespace tq {
namespace {

bool BreaksLine(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'\n' && u <= u'\r') || u == u'\u0085' || u == u'\u2028' || u == u'\u2029';
}

}  // namespace

QString OneLineText(QStringView text) {
    QString out;
    // A character takes at most two UTF-16 units, hence the doubling; the one extra is for the
    // ellipsis.
    out.reserve(std::min(text.size(), kMaxOneLineChars * 2) + 1);
    qsizetype chars = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The low half of a pair belongs to the character its high half began.
        const bool second = c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate();
        // A text of 256 characters passes whole; a 257th becomes the ellipsis, and no pair is
        // split.
        if (!second && ++chars > kMaxOneLineChars) {
            out += u'\u2026';
            break;
        }
        out += BreaksLine(c) ? QChar(kLineBreakMark) : c;
    }
    return out;
}

QString ElidedOneLine(QStringView text, const QFontMetrics& metrics, int width) {
    return metrics.elidedText(OneLineText(text), Qt::ElideRight, width);
}

}  // namespace tq
