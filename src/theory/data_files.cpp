#include "theory/data_files.h"

#include <QFile>

#include "platform/codec.h"
#include "platform/settings.h"

namespace tq {
namespace {

QString KeyFor(const QString& path) {
    return path.startsWith(QLatin1String(":/")) ? codec::DefaultKey() : SettingKey();
}

bool ReadItems(const QString& path, qint64 maxBytes, QString& joined) {
    // Files built into the program are resources, which only Qt can open.
    QByteArray bytes;
    if (path.startsWith(QLatin1String(":/"))) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return false;
        bytes = f.readAll();
    } else if (ReadRegularFile(path, bytes, maxBytes) != FileRead::Read) {
        return false;
    }
    return JoinRecordItems(bytes, joined);
}

}  // namespace

// The contents of the items joined: a quoted item runs to its closing quote,
// an unquoted one to the next comma or line end. A quote that is never
// closed means the file was cut short.
bool JoinRecordItems(const QByteArray& bytes, QString& joined) {
    const QString s = QString::fromLatin1(bytes);
    QString out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\r' || c == u'\n' || c == u',' || c == u' ' || c == u'\t') {
            ++i;
            continue;
        }
        if (c == u'"') {
            const qsizetype close = s.indexOf(u'"', i + 1);
            if (close < 0) return false;
            out += s.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            qsizetype end = i;
            while (end < n && s[end] != u',' && s[end] != u'\r' && s[end] != u'\n') ++end;
            out += s.mid(i, end - i).trimmed();
            i = end;
        }
    }
    joined = out;
    return true;
}

bool ReadPlainFile(const QString& path, QString& text) {
    QString joined;
    if (!ReadItems(path, -1, joined)) return false;
    text = joined;
    return true;
}

bool ReadEncodedFile(const QString& path, QString& text, qint64 maxBytes) {
    QString joined;
    if (!ReadItems(path, maxBytes, joined)) return false;
    const auto plain = codec::Decode(KeyFor(path), joined);
    if (!plain) return false;
    text = *plain;
    return true;
}

bool WriteEncodedFile(const QString& path, const QString& text, LinkAtName links) {
    const QByteArray record = "\"" + codec::Encode(KeyFor(path), text).toLatin1() + "\"\r\n";
    return WriteFileAtomically(path, record, nullptr, links);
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
