#pragma once
// The data-file codec: authenticated encryption (libsodium secretbox) under a
// key derived from a key string, written as Base64. The encoded form never
// holds a double quote, and a record that was altered, cut short or encoded
// under another key string does not decode.
#include <QByteArray>
#include <QString>
#include <optional>

namespace tq::codec {

// The key string the program ships with (13 characters).
QString DefaultKey();

// Encodes a text (stored as UTF-8) under the key string.
QString Encode(const QString& key, const QString& plain);
// The same as the bytes a file holds.
QByteArray EncodeBytes(const QString& key, const QString& plain);

// How many bytes EncodeBytes gives for plain, worked out without encoding it.
qsizetype EncodedSize(QStringView plain);

// The plain text, or nothing when the record does not decode under the key.
std::optional<QString> Decode(const QString& key, const QString& encoded);
// The same from the record's bytes as a file holds them.
std::optional<QString> Decode(const QString& key, QByteArray encoded);

// The characters of text from the zero-based start up to, not including, the
// next delimiter (or the end); empty when start is at or past the end.
QString TokenAt(const QString& delimiter, const QString& text, int start);

}  // namespace tq::codec
