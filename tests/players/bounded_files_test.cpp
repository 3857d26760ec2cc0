// Files too large to hold, and files that are no files: every reader refuses
// them from what stands at the name, before reading any of it, says so, and
// leaves them as they are. Large files are planted sparse, so that a test of
// a gigabyte costs no more than one of a few bytes.
#include <QDir>
#include <QFile>
#include <functional>
#include <optional>
#include <sys/stat.h>

#include "platform/modal.h"
#include "players/export_import.h"
#include "players/player_fixture.h"
#include "shell/player_commands.h"
#include "support/planted_fifo.h"

namespace bounded_files_test {

using namespace tq;
using namespace tqtest;

namespace {

constexpr qint64 kGigabyte = 1024LL * 1024 * 1024;

// What stands at a path, to tell that nothing wrote, replaced or removed it.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = -1;
    timespec modified{};
    bool operator==(const Stamp& o) const {
        return device == o.device && inode == o.inode && mode == o.mode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

Stamp StampOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return Stamp{};
    return Stamp{st.st_dev, st.st_ino, st.st_mode, st.st_size, st.st_mtim};
}

// A file of `size` bytes that begins with head; the rest is a hole that
// takes no room on disk.
void PlantSparse(const QString& path, qint64 size, const QByteArray& head = QByteArray()) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(head), head.size());
    ASSERT_TRUE(f.resize(size));
}

// The ways a file that must be refused stands at a path.
struct BadFile {
    const char* what;
    qint64 size;  // of a regular file; -1 for a FIFO, a link or a folder
    QByteArray head;
    bool fifo = false;
    const char* linkTo = nullptr;  // a link to this path
};

// A gigabyte of short lines: records of a few characters, one a line.
QByteArray ShortLines() { return QByteArray("\"QUJD\"\r\n").repeated(64 * 1024); }

std::vector<BadFile> BadFiles(qint64 cap) {
    return {
        {"no bytes", 0, {}},
        {"one byte over the cap", cap + 1, {}},
        {"a gigabyte of one line", kGigabyte, "\"QUJD"},
        {"a gigabyte of short lines", kGigabyte, ShortLines()},
        {"a FIFO", -1, {}, true},
        {"a folder", -1, {}},
    };
}

// Plants the bad file at path; a FIFO is kept in fifo until the case ends.
void Plant(const BadFile& b, const QString& path, std::optional<PlantedFifo>& fifo) {
    if (b.fifo) {
        fifo.emplace(path);
        ASSERT_TRUE(fifo->Made());
    } else if (b.linkTo) {
        ASSERT_TRUE(QFile::link(QString::fromLatin1(b.linkTo), path));
    } else if (b.size < 0) {
        ASSERT_TRUE(QDir().mkdir(path));
    } else {
        PlantSparse(path, b.size, b.head);
    }
}

void Remove(const QString& path) {
    if (!QFile::remove(path)) QDir().rmdir(path);
}

struct BoundedFilesTest : PlayerTest {
    EnglishNumbers numbers;  // the sizes the messages give
    BoundedFilesTest() { frm.show(); }
    QString Path(const QString& name) const { return QDir(Fakes().dataFolder).filePath(name); }
};

// Sizes as the messages give them: in binary units, with the exact count.
QString ShownSize(qint64 size) {
    const std::pair<qint64, const char*> shown[] = {
        {kMaxPlayerFileBytes + 1, "512.0 MiB (536,870,913 bytes)"},
        {kMaxSmallFileBytes + 1, "1.0 MiB (1,048,577 bytes)"},
        {kGigabyte, "1.0 GiB (1,073,741,824 bytes)"},
    };
    for (const auto& [bytes, text] : shown)
        if (bytes == size) return QString::fromLatin1(text);
    ADD_FAILURE() << "no shown size for " << size;
    return QString();
}

}  // namespace

// Signing in, saving and importing each read the player file whole: each
// refuses it at once with a message that says what is wrong and what to do,
// writes nothing and signs no one in.
TEST_F(BoundedFilesTest, APlayerFileThatCannotBeReadIsReportedAndNeverWritten) {
    const QString path = PlayerFilePath();
    const QString shownPath = QDir::toNativeSeparators(path);
    const QString tooLarge = "The player file cannot be read: it is %1, and a player file can be at most "
                             "512 MiB (536,870,912 bytes). It was left as it is.";
    const QString inItsPlace = "The player file cannot be read: %1 stands in its place, not a file. Please move it "
                               "away or rename it; Tonquill then makes a new player file when a player is added.";
    struct Case {
        BadFile file;
        QString says;              // the message, but for its last line, the file's path
        bool backupHolds = false;  // the backup copy holds two players
    };
    std::vector<Case> cases;
    for (const BadFile& b : BadFiles(kMaxPlayerFileBytes)) {
        if (b.size == 0) continue;  // a file with no players: player_dialog_test
        cases.push_back({b, b.fifo ? inItsPlace.arg("a FIFO (named pipe)")
                            : b.size < 0 ? inItsPlace.arg("a folder")
                                         : tooLarge.arg(ShownSize(b.size))});
    }
    cases.push_back({{"a link to a device", -1, {}, false, "/dev/null"}, inItsPlace.arg("a character device")});
    cases.push_back({{"a folder, the players in the backup copy", -1, {}}, inItsPlace.arg("a folder") +
                         " The backup copy of the player file holds 2 players: to get them back, put a copy of it "
                         "in the player file's place instead of letting Tonquill make a new one.\r\nBackup copy: " +
                         QDir::toNativeSeparators(PlayerBackupPath()) +
                         "\r\nPlayer file:",
                     true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.what);
        std::optional<PlantedFifo> fifo;
        Plant(c.file, path, fifo);
        if (c.backupHolds) {
            ASSERT_TRUE(
                WriteEncodedFile(PlayerBackupPath(), Lines({"begin", "name=Ann", "end", "begin", "name=Bob", "end"})));
        }
        const QByteArray backup = Bytes(PlayerBackupPath());
        const Stamp before = StampOf(path);
        const QString expected = c.says + (c.backupHolds ? " " : "\r\n") + shownPath;
        Fakes().modal.messages.clear();

        // Sign-in: the player dialog is not shown.
        g.sPlayerName.clear();
        mnuGamePlayer_Click(frm);
        EXPECT_TRUE(Fakes().modal.formsShown.isEmpty());
        // A save of the progress of a player signed in before.
        g.sPlayerName = "Ann";
        EXPECT_FALSE(SaveProgress(frm));
        // An import, which reads the player file before it asks for a file.
        mnuImport_Click(frm);

        EXPECT_EQ(Fakes().modal.Prompts(), QStringList(3, expected));
        for (const MessageRequest& m : Fakes().modal.messages) EXPECT_EQ(IconOfStyle(m.style), vbCritical);
        EXPECT_EQ(StampOf(path), before);
        EXPECT_EQ(QFile::exists(PlayerBackupPath()), c.backupHolds);
        EXPECT_EQ(Bytes(PlayerBackupPath()), backup);
        EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
        if (fifo) {
            EXPECT_FALSE(fifo->TimedOut());
        }
        fifo.reset();
        Remove(path);
        QFile::remove(PlayerBackupPath());
    }
}

// An import file far larger than a player's block is refused from its size,
// with its name; one of no bytes holds no name. The player file stays.
TEST_F(BoundedFilesTest, AnImportFileTooLargeForAPlayerIsRefusedWithItsSize) {
    WritePlayers(Lines({"begin", "name=Ann", "end"}));
    const QByteArray players = Bytes(PlayerFilePath());
    const QString path = Path("big.txt");
    for (const BadFile& b : BadFiles(kMaxSmallFileBytes)) {
        if (b.size < 0) continue;  // a FIFO and a folder: export_import_test
        SCOPED_TRACE(b.what);
        std::optional<PlantedFifo> fifo;
        Plant(b, path, fifo);
        const Stamp before = StampOf(path);
        Fakes().modal.messages.clear();
        g.sPlayerName = "Ann";
        Fakes().modal.AnswerFile(path);
        frm.mnuImport->trigger();
        const QString expected =
            b.size == 0 ? QStringLiteral("There is no user name associated with this file.")
                        : "This file cannot be imported: it is " + ShownSize(b.size) +
                              ", and an exported player's file is at most 1 MiB (1,048,576 bytes).\r\n" +
                              QDir::toNativeSeparators(path);
        EXPECT_EQ(Fakes().modal.Prompts(), QStringList{expected});
        EXPECT_EQ(Fakes().modal.messages.front().title, "File Corruption?");
        EXPECT_TRUE(Fakes().modal.formsShown.isEmpty());  // no password asked
        EXPECT_EQ(g.sPlayerName, "Ann");
        EXPECT_EQ(Bytes(PlayerFilePath()), players);
        EXPECT_EQ(StampOf(path), before);
        Remove(path);
    }
}

// The reader's cap holds at the byte: a file of exactly the cap is read, one
// byte more is refused as too large without its bytes being taken.
TEST_F(BoundedFilesTest, TheCapHoldsAtTheByte) {
    const QString path = Path("capped.bin");
    for (const qint64 size : {qint64(0), qint64(99), qint64(100), qint64(101), kGigabyte}) {
        SCOPED_TRACE(size);
        PlantSparse(path, size, QByteArray("x").repeated(std::min<qint64>(size, 8)));
        QByteArray bytes = "caller's";
        const FileRead read = ReadRegularFile(path, bytes, 100);
        if (size <= 100) {
            EXPECT_EQ(read, FileRead::Read);
            EXPECT_EQ(bytes.size(), size);
        } else {
            EXPECT_EQ(read, FileRead::TooLarge);
            EXPECT_EQ(bytes, "caller's");
        }
        EXPECT_EQ(RegularFileSize(path), size);
    }
    EXPECT_EQ(RegularFileSize(Path("missing")), -1);
    EXPECT_EQ(RegularFileSize(Fakes().dataFolder), -1);
}

}  // namespace bounded_files_test
