#include "players/player_names.h"

#include <QList>
#include <QStringView>

namespace tq {

bool HoldsHiddenCharacter(const QString& name) {
    // By code point, so that format characters beyond the first plane (the
    // language tags, the musical beam and slur controls) are found too.
    for (const uint c : QStringView(name).toUcs4()) {
        const QChar::Category cat = QChar::category(c);
        if (cat == QChar::Other_Control || cat == QChar::Other_Format) return true;
    }
    return false;
}

QString HiddenCharacterRefusal() {
    return QStringLiteral(
        "A player name cannot contain invisible or control characters, such as zero-width spaces or "
        "text direction marks.");
}

bool HoldsLineBreak(const QString& name) {
    // Every such character is in the first plane.
    for (const QChar c : name) {
        const QChar::Category cat = c.category();
        if (c == u'\r' || c == u'\n' || c == u'\u0085' || cat == QChar::Separator_Line ||
            cat == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

qsizetype NameLength(const QString& name) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // The low half of a pair counts with its high half.
        if (!(name[i].isLowSurrogate() && i > 0 && name[i - 1].isHighSurrogate())) ++n;
    }
    return n;
}

QString NewNameRefusal(const QString& name) {
    // A line break first: the hidden characters include CR, LF and U+0085,
    // and "line break" says better why those cannot be.
    if (HoldsLineBreak(name))
        return QStringLiteral("A player name must stay on one line: it cannot contain line breaks or line and "
                              "paragraph separators.");
    if (HoldsHiddenCharacter(name)) return HiddenCharacterRefusal();
    const qsizetype length = NameLength(name);
    if (length > kMaxPlayerNameLength)
        return QStringLiteral("A player name can be at most %1 characters long; this one has %2.")
            .arg(kMaxPlayerNameLength)
            .arg(length);
    return QString();
}

}  // namespace tq
