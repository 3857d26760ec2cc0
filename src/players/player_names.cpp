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

}  // namespace tq
