#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "support/fakes.h"
#include "support/file_size_limit.h"

namespace atomic_file_test {

using namespace tq;

namespace {
QByteArray Slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

unsigned ModeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 0777;
}

// Whether process pid has a file open in folder (one without a name included).
bool HasFileOpenIn(pid_t pid, const QString& folder) {
    std::error_code ec;
    const std::string prefix = QFile::encodeName(folder + "/").toStdString();
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
        if (std::filesystem::read_symlink(fd.path(), ec).string().starts_with(prefix)) return true;
    return false;
}
}  // namespace

TEST(AtomicFile, WritesWholeFileOwnerOnly) {
    const QString path = QDir(tqtest::Fakes().dataFolder).filePath("a.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_TRUE(WriteFileAtomically(path, "second"));
    EXPECT_EQ(Slurp(path), "second");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(QDir(tqtest::Fakes().dataFolder).entryList(QDir::Files | QDir::Hidden).join(' '), "a.txt");
}

TEST(AtomicFile, FailedWriteLeavesOldFileIntactAndNothingBeside) {
    QDir dir(tqtest::Fakes().dataFolder);
    const QString path = dir.filePath("p.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    QString why;
    {
        tqtest::FileSizeLimit full(2);
        EXPECT_FALSE(WriteFileAtomically(path, "new text", &why));
    }
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(Slurp(path), "old");
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden).join(' '), "p.txt");
}

TEST(AtomicFile, MissingFolderFails) {
    EXPECT_FALSE(WriteFileAtomically(QDir(tqtest::Fakes().dataFolder).filePath("no/such/dir/x.txt"), "x"));
}

TEST(AtomicFile, AProcessKilledInTheMiddleOfAWriteLeavesTheOldFileAndNothingElse) {
    const QString folder = QDir(tqtest::Fakes().dataFolder).absolutePath();
    const QString path = QDir(folder).filePath("Tonquill.txt");
    const QByteArray old = "old contents";
    ASSERT_TRUE(WriteFileAtomically(path, old));
    const QByteArray big(32 * 1024 * 1024, 'x');
    for (int round = 0; round < 3; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) WriteFileAtomically(path, big);  // killed from outside
        }
        // Killed as soon as it has its temporary file open, long before the
        // 32 MiB are written.
        int polls = 0;
        while (!HasFileOpenIn(child, folder) && ++polls < 200000) ::usleep(50);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_LT(polls, 200000) << "the writing process never opened its file";
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).join(' '), "Tonquill.txt");
        const QByteArray now = Slurp(path);
        EXPECT_TRUE(now == old || now == big) << "a file of " << now.size() << " bytes";
    }
}

}  // namespace atomic_file_test
