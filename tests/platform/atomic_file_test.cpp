/*
 * Drives WriteFileAtomically and WriteTarget against real files in the fixture's data and home
 * folders, then checks both the bytes that landed and what else lies in the folder. The rule under
 * test is all or nothing: a name holds its old contents or the complete new ones, with no leftover
 * beside it. Links are tried both replaced and followed. The last test forks a writer and kills it
 * mid-write, using /proc to see when its file is open.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
// A file that can't be opened reads as empty, so comparing the result with non-empty text also
// proves that the file exists.
QByteArray Slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// stat follows links, so for a link this gives the mode of the file it leads to.
unsigned ModeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 0777;
}

// Whether process pid has a file open in folder (one without a name included).
bool HasFileOpenIn(pid_t pid, const QString& folder) {
    std::error_code ec;
    // The trailing slash keeps a sibling from matching: with "/tmp/a/" as prefix, a file in
    // "/tmp/ab" doesn't count.
    const std::string prefix = QFile::encodeName(folder + "/").toStdString();
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
        if (std::filesystem::read_symlink(fd.path(), ec).string().starts_with(prefix)) return true;
    return false;
}
}  // namespace

TEST(AtomicFile, WritesWholeFileOwnerOnly) {
    const QString path = QDir(tqtest::Fakes().dataFolder).filePath("a.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    // Widens the mode to 0604, so the 0600 below shows that a rewrite doesn't inherit the old
    // file's permissions.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_TRUE(WriteFileAtomically(path, "second"));
    EXPECT_EQ(Slurp(path), "second");
    EXPECT_EQ(ModeOf(path), 0600u);
    // Hidden files are listed too, or a leftover with a dot name would go unnoticed.
    EXPECT_EQ(QDir(tqtest::Fakes().dataFolder).entryList(QDir::Files | QDir::Hidden).join(' '), "a.txt");
}

TEST(AtomicFile, FailedWriteLeavesOldFileIntactAndNothingBeside) {
    QDir dir(tqtest::Fakes().dataFolder);
    const QString path = dir.filePath("p.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    QString why;
    {
        // The text is 8 bytes long, so it can't fit under a limit of 2. The limit object lives
        // only in this block, ahead of the checks.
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

TEST(AtomicFile, ALinkAtTheNameIsReplacedUnlessTheWriteFollowsIt) {
    QDir data(tqtest::Fakes().dataFolder);
    QDir outside(tqtest::Fakes().homeFolder);
    const QString target = outside.filePath("target.txt");
    struct Case {
        const char* what;
        QString link;  // what the link at the name holds
        LinkAtName links;
        QString written;  // where the new bytes land
    };
    // The relative link is resolved from the folder that holds it, so that case needs both folders
    // to share a parent. The chain runs name.txt, second.txt, target.txt.
    const Case cases[] = {
        {"replaced", target, LinkAtName::Replace, data.filePath("name.txt")},
        {"replaced, dangling", outside.filePath("new.txt"), LinkAtName::Replace, data.filePath("name.txt")},
        {"followed", target, LinkAtName::Follow, target},
        {"followed, dangling", outside.filePath("new.txt"), LinkAtName::Follow, outside.filePath("new.txt")},
        {"followed, relative", "../" + QFileInfo(outside.path()).fileName() + "/target.txt", LinkAtName::Follow,
         target},
        {"followed, a chain", data.filePath("second.txt"), LinkAtName::Follow, target},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a link leaves its target alone. The names must be free because symlink fails on
        // an existing one, and new.txt must go for the dangling cases to dangle again.
        for (const QString& f : {data.filePath("name.txt"), data.filePath("second.txt"), outside.filePath("new.txt")})
            QFile::remove(f);
        // Followed cases overwrite the target, so each round restores it first.
        ASSERT_TRUE(WriteFileAtomically(target, "precious"));
        ASSERT_TRUE(QFile::link(target, data.filePath("second.txt")));
        // QFile::link makes a relative target absolute; the link is made as given.
        ASSERT_EQ(::symlink(QFile::encodeName(c.link).constData(), QFile::encodeName(data.filePath("name.txt")).constData()),
                  0);
        ASSERT_TRUE(WriteFileAtomically(data.filePath("name.txt"), "new", nullptr, c.links));
        EXPECT_EQ(Slurp(c.written), "new");
        EXPECT_EQ(ModeOf(c.written), 0600u);
        EXPECT_EQ(QFileInfo(data.filePath("name.txt")).isSymLink(), c.links == LinkAtName::Follow);
        if (c.written != target) {
            EXPECT_EQ(Slurp(target), "precious");
        }
        // A replaced name is itself the written file; a followed one must still lead there.
        EXPECT_EQ(QFileInfo(data.filePath("name.txt")).canonicalFilePath(), QFileInfo(c.written).canonicalFilePath());
    }

    // Links that lead round in a circle are never written through.
    ASSERT_TRUE(QFile::link(data.filePath("loop-b"), data.filePath("loop-a")));
    ASSERT_TRUE(QFile::link(data.filePath("loop-a"), data.filePath("loop-b")));
    QString why;
    EXPECT_FALSE(WriteFileAtomically(data.filePath("loop-a"), "x", &why, LinkAtName::Follow));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(WriteTarget(data.filePath("loop-a"), LinkAtName::Follow), "");
    EXPECT_TRUE(QFileInfo(data.filePath("loop-a")).isSymLink());
}

TEST(AtomicFile, TheWriteTargetSeesThroughDotDotAndLinkedFolders) {
    QDir data(tqtest::Fakes().dataFolder);
    const QString canonical = QFileInfo(data.path()).canonicalFilePath();
    // The folder must exist for "sub/../x.cfg" to resolve. x.cfg itself is never created, so the
    // target has to be worked out for a missing file.
    ASSERT_TRUE(data.mkpath("sub"));
    const QString linkedFolder = QDir(tqtest::Fakes().homeFolder).filePath("data-link");
    ASSERT_TRUE(QFile::link(data.path(), linkedFolder));
    for (const QString& path : {data.filePath("sub/../x.cfg"), linkedFolder + "/x.cfg", data.filePath("./x.cfg")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(WriteTarget(path, LinkAtName::Replace), canonical + "/x.cfg");
        EXPECT_EQ(WriteTarget(path, LinkAtName::Follow), canonical + "/x.cfg");
    }
}

TEST(AtomicFile, AProcessKilledInTheMiddleOfAWriteLeavesTheOldFileAndNothingElse) {
    const QString folder = QDir(tqtest::Fakes().dataFolder).absolutePath();
    const QString path = QDir(folder).filePath("Tonquill.txt");
    const QByteArray old = "old contents";
    ASSERT_TRUE(WriteFileAtomically(path, old));
    const QByteArray big(32 * 1024 * 1024, 'x');
    // The kill lands at a different moment each time, hence several rounds. A later round may
    // start from the big contents if an earlier write finished.
    for (int round = 0; round < 3; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The endless loop also keeps the child from returning into the test runner.
            for (;;) WriteFileAtomically(path, big);  // killed from outside
        }
        // Killed as soon as it has its temporary file open, long before the
        // 32 MiB are written.
        int polls = 0;
        while (!HasFileOpenIn(child, folder) && ++polls < 200000) ::usleep(50);
        ::kill(child, SIGKILL);
        // Waiting reaps the child, and its descriptors are closed by then, so an unnamed file is
        // gone before the folder is listed. The poll count is checked only afterwards, so a
        // timeout leaves no writer running.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_LT(polls, 200000) << "the writing process never opened its file";
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).join(' '), "Tonquill.txt");
        const QByteArray now = Slurp(path);
        // The big contents are allowed because a write may complete between the last poll and the
        // kill. A partial file matches neither, and its size is printed instead of 32 MiB of text.
        EXPECT_TRUE(now == old || now == big) << "a file of " << now.size() << " bytes";
    }
}

}  // namespace atomic_file_test
