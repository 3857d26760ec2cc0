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

namespace {

// The characters a student is likeliest to meet in a refused name, by the
// names the student knows them by.
struct NamedCharacter {
    char32_t c;
    const char* name;
};
constexpr NamedCharacter kNamedCharacters[] = {
    {0x0009, "a tab"},
    {0x000A, "a line feed"},
    {0x000D, "a carriage return"},
    {0x0085, "a next-line character"},
    {0x00AD, "a soft hyphen"},
    {0x200B, "a zero-width space"},
    {0x200C, "a zero-width non-joiner"},
    {0x200D, "a zero-width joiner"},
    {0x200E, "a left-to-right mark"},
    {0x200F, "a right-to-left mark"},
    {0x2028, "a line separator"},
    {0x2029, "a paragraph separator"},
    {0x202D, "a left-to-right override"},
    {0x202E, "a right-to-left override"},
    {0xFEFF, "a byte-order mark"},
};

// "a carriage return (U+000D)"; a character without a name of its own by
// its kind.
QString CharacterText(char32_t c) {
    QString name;
    for (const NamedCharacter& n : kNamedCharacters)
        if (n.c == c) name = QString::fromLatin1(n.name);
    if (name.isEmpty())
        name = QChar::category(c) == QChar::Other_Control ? QStringLiteral("a control character")
                                                           : QStringLiteral("an invisible format character");
    return name + " (U+" + QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0') + ")";
}

// The first character of name for which refused is true.
char32_t FirstWhere(const QString& name, bool (*refused)(const QString&)) {
    for (const char32_t c : QStringView(name).toUcs4()) {
        // Not QString::fromUcs4, which takes a lone U+FEFF for a byte-order
        // mark and drops it.
        const QString one = QStringView(QChar::fromUcs4(c)).toString();
        if (refused(one)) return c;
    }
    return 0;
}

}  // namespace

QString NewNameRefusal(const QString& name) {
    // A line break first: the hidden characters include CR, LF and U+0085,
    // and "line break" says better why those cannot be.
    if (HoldsLineBreak(name))
        return QStringLiteral("A player name must stay on one line: it cannot contain line breaks or line and "
                              "paragraph separators. This name contains ") +
               CharacterText(FirstWhere(name, HoldsLineBreak)) + ".";
    if (HoldsHiddenCharacter(name))
        return HiddenCharacterRefusal() + " This name contains " +
               CharacterText(FirstWhere(name, HoldsHiddenCharacter)) + ".";
    const qsizetype length = NameLength(name);
    if (length > kMaxPlayerNameLength)
        return QStringLiteral("A player name can be at most %1 characters long; this one has %2.")
            .arg(kMaxPlayerNameLength)
            .arg(length);
    return QString();
}

}  // namespace tq
