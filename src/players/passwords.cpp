#include "players/passwords.h"

#include <sodium.h>

#include "platform/settings.h"

namespace tq {
namespace {

bool SodiumReady() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

}  // namespace

QString HashPassword(const QString& password) {
    if (!SodiumReady()) return QString();
    const QByteArray folded = password.toLower().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, folded.constData(), static_cast<unsigned long long>(folded.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool VerifyPassword(const QString& typed, const QString& stored) {
    if (stored.isEmpty()) return typed.isEmpty();
    if (!IsPasswordHash(stored)) return QString::compare(typed, stored, Qt::CaseInsensitive) == 0;
    if (!SodiumReady()) return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray folded = typed.toLower().toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), folded.constData(),
                                    static_cast<unsigned long long>(folded.size())) == 0;
}

bool IsMasterPassword(const QString& typed) {
    return QString::compare(typed, SettingMaster(), Qt::CaseInsensitive) == 0;
}

}  // namespace tq
