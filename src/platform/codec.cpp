#include "platform/codec.h"

#include <QByteArray>
#include <QStringDecoder>
#include <sodium.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace tq::codec {
namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

void InitSodium() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not be initialised");
}

// A fast, fixed derivation: the key string is a shared constant, not a
// password, so a keyed hash with a domain label is enough.
Key DeriveKey(const QString& keyString) {
    InitSodium();
    static const char label[] = "tonquill data file key v1";
    const QByteArray k = keyString.toUtf8();
    Key out{};
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(k.constData()),
                       static_cast<unsigned long long>(k.size()), reinterpret_cast<const unsigned char*>(label),
                       sizeof label - 1);
    return out;
}

}  // namespace

QString DefaultKey() { return QStringLiteral("qV7#tonQ1ll!m"); }

QString Encode(const QString& key, const QString& plain) { return QString::fromLatin1(EncodeBytes(key, plain)); }

QByteArray EncodeBytes(const QString& key, const QString& plain) {
    const Key k = DeriveKey(key);
    const QByteArray msg = plain.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + msg.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(msg.constData()),
                          static_cast<unsigned long long>(msg.size()), nonce, k.data());
    return box.toBase64();
}

qsizetype EncodedSize(QStringView plain) {
    // The length of plain.toUtf8(): one byte below U+0080, two below U+0800,
    // four for a surrogate pair, three for any other UTF-16 unit; a lone
    // surrogate becomes one "?".
    qsizetype utf8 = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (c.unicode() < 0x80) {
            utf8 += 1;
        } else if (c.unicode() < 0x800) {
            utf8 += 2;
        } else if (c.isHighSurrogate() && i + 1 < plain.size() && plain[i + 1].isLowSurrogate()) {
            utf8 += 4;
            ++i;
        } else {
            utf8 += c.isSurrogate() ? 1 : 3;
        }
    }
    const qsizetype box = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + utf8;
    return (box + 2) / 3 * 4;
}

std::optional<QString> Decode(const QString& key, const QString& encoded) { return Decode(key, encoded.toLatin1()); }

std::optional<QString> Decode(const QString& key, QByteArray encoded) {
    if (encoded.isEmpty()) return std::nullopt;
    // Decoded and opened in place: a large file is not copied once more.
    auto decoded = QByteArray::fromBase64Encoding(std::move(encoded), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    QByteArray box = std::move(*decoded);
    // A quarter of the encoded bytes is free now: given back before the text
    // is made, so that a large file is held no more than about twice over.
    box.squeeze();
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < overhead) return std::nullopt;
    const Key k = DeriveKey(key);
    // The plain text takes the place of the sealed text after the nonce.
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    unsigned char* sealed = nonce + crypto_secretbox_NONCEBYTES;
    if (crypto_secretbox_open_easy(sealed, sealed,
                                   static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   k.data()) != 0)
        return std::nullopt;
    const QByteArrayView plain(box.constData() + crypto_secretbox_NONCEBYTES, box.size() - overhead);
    // The text was stored as UTF-8; anything else is not ours.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(plain);
    if (utf8.hasError()) return std::nullopt;
    return text;
}

QString TokenAt(const QString& delimiter, const QString& text, int start) {
    if (start < 0 || start >= text.size()) return QString();
    const qsizetype at = delimiter.isEmpty() ? -1 : text.indexOf(delimiter, start);
    return at < 0 ? text.mid(start) : text.mid(start, at - start);
}

}  // namespace tq::codec
