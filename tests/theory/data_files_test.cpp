#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <vector>

#include "support/fakes.h"
#include "theory/data_files.h"

namespace data_files_test {

using namespace tq;

namespace {
QString PathOf(const QString& name) { return QDir(tqtest::Fakes().dataFolder).filePath(name); }
void WriteRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

TEST(EncodedFiles, WriteThenReadGivesTheSameText) {
    const QString path = PathOf("Tonquill.txt");
    const QString text = QStringLiteral("begin\r\nname=Zoë Ann\r\nupper=90\r\nend\r\n");
    ASSERT_TRUE(WriteEncodedFile(path, text));
    QString back = "unchanged";
    ASSERT_TRUE(ReadEncodedFile(path, back));
    EXPECT_EQ(back, text);

    // The stored form is one quoted record and a line end.
    QString stored;
    ASSERT_TRUE(ReadPlainFile(path, stored));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "\"" + stored.toLatin1() + "\"\r\n");
}

TEST(EncodedFiles, BadFilesLeaveTheTextUnchanged) {
    ASSERT_TRUE(WriteEncodedFile(PathOf("good.txt"), "name=Ann\r\n"));
    QString good;
    ASSERT_TRUE(ReadPlainFile(PathOf("good.txt"), good));
    QString altered = good;
    altered[20] = altered[20] == u'Q' ? u'R' : u'Q';

    WriteRaw(PathOf("empty.txt"), "");
    WriteRaw(PathOf("plain.txt"), "begin\r\nname=Ann\r\nend\r\n");
    WriteRaw(PathOf("cut.txt"), "\"" + good.left(30).toLatin1());
    WriteRaw(PathOf("altered.txt"), "\"" + altered.toLatin1() + "\"\r\n");
    for (const char* name : {"missing.txt", "empty.txt", "plain.txt", "cut.txt", "altered.txt"}) {
        QString text = "caller's text";
        EXPECT_FALSE(ReadEncodedFile(PathOf(name), text)) << name;
        EXPECT_EQ(text, "caller's text") << name;
    }
    QString text = "caller's text";
    EXPECT_FALSE(ReadPlainFile(PathOf("missing.txt"), text));
    EXPECT_FALSE(ReadPlainFile(PathOf("cut.txt"), text));
    EXPECT_EQ(text, "caller's text");
}

// The player file's size is judged before it is encoded, so that a change
// that would pass the reading cap is refused with the old file standing: the
// reckoning must give the written size to the byte.
TEST(EncodedFiles, TheSizeReckonedBeforehandIsTheSizeWritten) {
    // Surrogates with no partner, as a hand-edited file may hold.
    const QString lone = QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00);
    const std::vector<QString> texts = {
        QString(),
        QStringLiteral("a"),
        QStringLiteral("ab"),
        QStringLiteral("abc"),
        QStringLiteral("begin\r\nname=Ann\r\nend\r\n"),
        QStringLiteral("Zoë Åse"),                               // two-byte letters
        QStringLiteral("C♯ major, B♭ minor"),                    // three-byte signs
        QString::fromUcs4(U"\U0001D11E clef \U0001D12A"),       // four-byte music symbols
        lone,
        QString(1000, QChar(u'é')),
    };
    for (const QString& text : texts) {
        const QString path = PathOf("sized.txt");
        ASSERT_TRUE(WriteEncodedFile(path, text));
        EXPECT_EQ(EncodedFileSize(text), QFileInfo(path).size()) << text.toStdString();
    }
}

TEST(EncodedFiles, WriteIntoAMissingFolderFails) {
    EXPECT_FALSE(WriteEncodedFile(PathOf("nowhere/Tonquill.txt"), "x"));
}

TEST(SplitLines, Table) {
    struct Case {
        QString text;
        QStringList lines;  // elements 1..n
    };
    const QString crlf = "\r\n";
    const std::vector<Case> cases = {
        {"begin" + crlf + "name=Ann" + crlf + "end" + crlf, {"begin", "name=Ann", "end"}},
        {"a" + crlf + crlf + "b", {"a"}},
        {"a" + crlf + "   " + crlf + "b", {"a", "b"}},
        {"single", {"single"}},
        {"x=1" + crlf + "y=2", {"x=1", "y=2"}},
    };
    for (const auto& c : cases) {
        QStringList lines{"stale", "stale"};
        SplitLines(c.text, lines, crlf);
        ASSERT_EQ(lines.size(), c.lines.size() + 1) << c.text.toStdString();
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines.mid(1), c.lines);
    }
}

TEST(SplitLines, EmptyTextLeavesTheArrayAlone) {
    QStringList lines{"", "kept", "too"};
    SplitLines(QString(), lines, "\r\n");
    EXPECT_EQ(lines, (QStringList{"", "kept", "too"}));
}

TEST(ParseKeyValueLine, Table) {
    struct Case {
        const char *line, *key, *value;
    };
    for (const Case& c : {Case{"upper=90", "upper", "90"}, {"a=b=c", "a", "b=c"}, {"=5", "", "5"},
                          {"Name=Ann", "Name", "Ann"}, {"Begin", "begin", ""}, {"xbeginx", "begin", ""},
                          {"END", "end", ""}, {"ends", "", ""}, {" end", "", ""}, {"random", "", ""}}) {
        QString key = "old", value = "old";
        ParseKeyValueLine(QString::fromLatin1(c.line), key, value);
        EXPECT_EQ(key, QString::fromLatin1(c.key)) << c.line;
        EXPECT_EQ(value, QString::fromLatin1(c.value)) << c.line;
    }
}

}  // namespace data_files_test
