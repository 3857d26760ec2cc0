// tqcodec: encodes a plain data file into the stored form of the tutor's data
// files, or decodes a stored file back to plain text, for maintainers who must
// inspect a player file. The build uses it to encode the shipped data.
//
//   tqcodec encode [--crlf] [--key K] INPUT OUTPUT
//   tqcodec decode [--key K] INPUT OUTPUT
//
// --crlf turns the input's line ends into CR LF first (the plain sources in
// the repository use LF; the program's texts use CR LF). The key defaults to
// the one the program ships with.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

#include "platform/codec.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: tqcodec encode [--crlf] [--key K] INPUT OUTPUT\n"
                         "       tqcodec decode [--key K] INPUT OUTPUT\n");
    return 2;
}

bool ReadAll(const QString& path, QByteArray& out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    out = f.readAll();
    return true;
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}

// The stored record: one quoted item followed by CR LF.
QString StoredContents(const QByteArray& stored) {
    QString s = QString::fromLatin1(stored).trimmed();
    if (s.size() >= 2 && s.startsWith('"') && s.endsWith('"')) s = s.mid(1, s.size() - 2);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const QString mode = QString::fromLocal8Bit(argv[1]);
    bool crlf = false;
    QString key = tq::codec::DefaultKey();
    QStringList files;
    for (int i = 2; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == "--crlf") {
            crlf = true;
        } else if (a == "--key" && i + 1 < argc) {
            key = QString::fromLocal8Bit(argv[++i]);
        } else {
            files << a;
        }
    }
    if (files.size() != 2) return Usage();
    QByteArray input;
    if (!ReadAll(files[0], input)) {
        std::fprintf(stderr, "tqcodec: cannot read %s\n", argv[argc - 2]);
        return 1;
    }
    QByteArray output;
    if (mode == "encode") {
        QString text = QString::fromUtf8(input);
        if (crlf) {
            text.replace("\r\n", "\n");
            text.replace("\n", "\r\n");
        }
        output = "\"" + tq::codec::Encode(key, text).toLatin1() + "\"\r\n";
    } else if (mode == "decode") {
        const auto plain = tq::codec::Decode(key, StoredContents(input));
        if (!plain) {
            std::fprintf(stderr, "tqcodec: the file does not decode with this key\n");
            return 1;
        }
        output = plain->toUtf8();
    } else {
        return Usage();
    }
    if (!WriteAll(files[1], output)) {
        std::fprintf(stderr, "tqcodec: cannot write %s\n", argv[argc - 1]);
        return 1;
    }
    return 0;
}
