#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "support/fakes.h"

using namespace tq;

namespace {
QByteArray Slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(AtomicFile, WritesWholeFileOwnerOnly) {
    const QString path = QDir(tqtest::Fakes().dataFolder).filePath("a.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    ASSERT_TRUE(WriteFileAtomically(path, "second"));
    EXPECT_EQ(Slurp(path), "second");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QDir(tqtest::Fakes().dataFolder).entryList(QDir::Files), QStringList{"a.txt"});
}

TEST(AtomicFile, FailedWriteLeavesOldFileIntact) {
    // A folder standing where the temporary file would go makes the write
    // fail the same way for every user, root included.
    QDir dir(tqtest::Fakes().dataFolder);
    const QString path = dir.filePath("p.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    ASSERT_TRUE(dir.mkdir(QString("p.txt.tmp-%1").arg(::getpid())));
    QString why;
    EXPECT_FALSE(WriteFileAtomically(path, "new", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(Slurp(path), "old");
}

TEST(AtomicFile, MissingFolderFails) {
    EXPECT_FALSE(WriteFileAtomically(QDir(tqtest::Fakes().dataFolder).filePath("no/such/dir/x.txt"), "x"));
}
