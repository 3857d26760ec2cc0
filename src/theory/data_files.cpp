#include "theory/data_files.h"

#include <QFile>
#include <cstring>
#include <utility>

#include "platform/codec.h"
#include "platform/settings.h"

namespace tq {
namespace {

QString KeyFor(const QString& path) {
    return path.startsWith(QLatin1String(":/")) ? codec::DefaultKey() : SettingKey();
}

// The characters QString::trimmed takes away from a Latin-1 text.
bool IsLatin1Space(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= '\t' && u <= '\r') || u == 0x85 || u == 0xA0;
}

// Joins the contents of the items in place: a quoted item runs to its
// closing quote, an unquoted one to the next comma or line end. A quote that
// is never closed means the file was cut short. The joined contents are
// never longer than what they were read from, so a large file is joined
// where it stands instead of being copied.
bool JoinItemsInPlace(QByteArray& bytes) {
    char* s = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype out = 0;  // joined so far, at the front; never past i
    qsizetype i = 0;
    while (i < n) {
        const char c = s[i];
        if (c == '\r' || c == '\n' || c == ',' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '"') {
            const qsizetype close = bytes.indexOf('"', i + 1);
            if (close < 0) return false;
            std::memmove(s + out, s + i + 1, static_cast<size_t>(close - i - 1));
            out += close - i - 1;
            i = close + 1;
        } else {
            qsizetype end = i;
            while (end < n && s[end] != ',' && s[end] != '\r' && s[end] != '\n') ++end;
            // Trimmed where it stands, as a text of Latin-1 characters is
            // trimmed (an item may be nearly the whole file).
            qsizetype first = i, last = end;
            while (first < last && IsLatin1Space(s[first])) ++first;
            while (last > first && IsLatin1Space(s[last - 1])) --last;
            std::memmove(s + out, s + first, static_cast<size_t>(last - first));
            out += last - first;
            i = end;
        }
    }
    bytes.truncate(out);
    return true;
}

bool ReadItems(const QString& path, qint64 maxBytes, QByteArray& joined) {
    // Files built into the program are resources, which only Qt can open.
    QByteArray bytes;
    if (path.startsWith(QLatin1String(":/"))) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return false;
        bytes = f.readAll();
    } else if (ReadRegularFile(path, bytes, maxBytes) != FileRead::Read) {
        return false;
    }
    if (!JoinItemsInPlace(bytes)) return false;
    // What the joining took away is given back before the next copy is made.
    bytes.squeeze();
    joined = std::move(bytes);
    return true;
}

}  // namespace

bool JoinRecordItems(const QByteArray& bytes, QString& joined) {
    QByteArray items = bytes;
    if (!JoinItemsInPlace(items)) return false;
    joined = QString::fromLatin1(items);
    return true;
}

bool ReadPlainFile(const QString& path, QString& text, qint64 maxBytes) {
    QByteArray joined;
    if (!ReadItems(path, maxBytes, joined)) return false;
    text = QString::fromLatin1(joined);
    return true;
}

bool ReadEncodedFile(const QString& path, QString& text, qint64 maxBytes) {
    QByteArray joined;
    if (!ReadItems(path, maxBytes, joined)) return false;
    const auto plain = codec::Decode(KeyFor(path), std::move(joined));
    if (!plain) return false;
    text = *plain;
    return true;
}

bool WriteEncodedFile(const QString& path, const QString& text, LinkAtName links) {
    const QByteArray encoded = codec::EncodeBytes(KeyFor(path), text);
    QByteArray record;
    record.reserve(encoded.size() + 4);
    record += '"';
    record += encoded;
    record += "\"\r\n";
    return WriteFileAtomically(path, record, nullptr, links);
}

qint64 EncodedFileSize(QStringView text) {
    // The record's two quotes and its CR LF.
    return codec::EncodedSize(text) + 4;
}

void SplitLines(const QString& text, QStringList& lines, const QString& delimiter) {
    if (text.isEmpty()) return;
    lines = QStringList{QString()};
    int position = 0;
    for (;;) {
        const QString token = codec::TokenAt(delimiter, text, position);
        // The step is the length of CR LF whatever the delimiter, as the
        // readers of the data files have always relied on.
        position += static_cast<int>(token.size()) + 2;
        if (token.isEmpty()) break;
        if (token.count(u' ') == token.size()) continue;  // a line of spaces
        lines.append(token);
    }
}

void ParseKeyValueLine(const QString& line, QString& key, QString& value) {
    key.clear();
    value.clear();
    const qsizetype p = line.indexOf(u'=');
    if (p >= 0) {
        key = line.left(p);
        value = line.mid(p + 1);
        return;
    }
    if (line.contains(QLatin1String("begin"), Qt::CaseInsensitive)) {
        key = QStringLiteral("begin");
        return;
    }
    if (line.size() == 3 && line.contains(QLatin1String("end"), Qt::CaseInsensitive)) key = QStringLiteral("end");
}

}  // namespace tq
