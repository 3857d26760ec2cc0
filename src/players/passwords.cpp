#include "players/passwords.h"

#include <sodium.h>

#include "platform/settings.h"

namespace tq {
namespace {

bool SodiumReady() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// What HashPassword writes: argon2id at the interactive limits, one lane, a
// 16-byte salt and a 32-byte hash, both in unpadded Base64.
const QString& OwnHashPrefix() {
    static const QString prefix = QStringLiteral("$argon2id$v=19$m=%1,t=%2,p=1$")
                                      .arg(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
                                      .arg(crypto_pwhash_OPSLIMIT_INTERACTIVE);
    return prefix;
}
constexpr qsizetype kSaltChars = 22;
constexpr qsizetype kHashChars = 43;

bool IsBase64Run(QStringView s) {
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' ||
              u == u'/'))
            return false;
    }
    return true;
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

bool IsClearTextPassword(const QString& stored) {
    return !stored.isEmpty() && !stored.startsWith(QLatin1String("$argon2"));
}

bool IsPasswordHash(const QString& stored) {
    // The shape is checked in full before anything is decoded: the cost of a
    // check is read from the hash itself, so a hash of any other cost would
    // let a crafted file take minutes or gigabytes once a password is typed.
    const QString& prefix = OwnHashPrefix();
    if (stored.size() != prefix.size() + kSaltChars + 1 + kHashChars || !stored.startsWith(prefix)) return false;
    const QStringView rest = QStringView(stored).mid(prefix.size());
    if (!IsBase64Run(rest.left(kSaltChars)) || rest[kSaltChars] != u'$' ||
        !IsBase64Run(rest.mid(kSaltChars + 1)))
        return false;
    if (!SodiumReady()) return false;
    const QByteArray hash = stored.toLatin1();
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
}

bool VerifyPassword(const QString& typed, const QString& stored) {
    if (stored.isEmpty()) return typed.isEmpty();
    if (IsClearTextPassword(stored)) return QString::compare(typed, stored, Qt::CaseInsensitive) == 0;
    if (!IsPasswordHash(stored)) return false;  // refused unchecked, as a wrong password
    const QByteArray hash = stored.toLatin1();
    const QByteArray folded = typed.toLower().toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), folded.constData(),
                                    static_cast<unsigned long long>(folded.size())) == 0;
}

bool IsMasterPassword(const QString& typed) {
    const std::optional<QString> master = SettingMaster();
    return master && QString::compare(typed, *master, Qt::CaseInsensitive) == 0;
}

}  // namespace tq
