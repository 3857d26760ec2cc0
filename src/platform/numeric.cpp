#include "platform/numeric.h"

namespace tq {

double Val(const QString& text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    const int digitsStart = i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i;
    int end = i;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i;
        end = i;
    }
    if (end == digitsStart || (end == digitsStart + 1 && text[digitsStart] == u'.')) return 0.0;
    bool ok = false;
    const double v = text.mid(start, end - start).toDouble(&ok);
    if (ok) return v;
    // Digits beyond the range of a double: a whole part that is not zero is
    // an overflow and reads as an infinity, which every range check refuses;
    // anything else is too small to tell from 0.
    for (int j = digitsStart; j < end && text[j] != u'.'; ++j)
        if (text[j] != u'0') return text[start] == u'-' ? -HUGE_VAL : HUGE_VAL;
    return 0.0;
}

}  // namespace tq
