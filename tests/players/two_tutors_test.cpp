// Two tutors of one user on one data folder, as two windows of the program
// each with its own process-wide state: what one writes into the player file
// the other never writes over, and a write that cannot have the file's lock
// writes nothing.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

#include "platform/modal.h"
#include "players/frm_player.h"
#include "players/passwords.h"
#include "players/player_fixture.h"
#include "shell/selection.h"
#include "shell/startup.h"
#include "support/planted_fifo.h"

namespace two_tutors_test {

using namespace tq;
using namespace tqtest;

namespace {

const char* const kWrong = "Wrong Password, try again.";

// A player's block as the dialog writes it; each password hashed once.
QString Block(const QString& name, const QString& password) {
    static std::map<QString, QString> hashes;
    auto hash = hashes.find(password);
    if (hash == hashes.end()) hash = hashes.emplace(password, HashPassword(password)).first;
    return "begin\r\nname=" + name + "\r\npassword=" + hash->second + "\r\nupper=89\r\nlower=79\r\nend\r\n";
}

QStringList NamesInFile() {
    QStringList names;
    for (const PlayerBlock& b : PlayerBlocks(ReadPlayers())) names << b.name;
    return names;
}

bool FileHolds(const QString& name, const QString& password) {
    const auto stored = BlockPassword(FindPlayerBlock(ReadPlayers(), "name=" + name));
    return stored && VerifyPassword(password, *stored);
}

// The fixture's window is the first tutor; `other` is the second, built the
// same way (and so the main window the dialogs report to).
struct TwoTutorsTest : PlayerTest {
    frmTonquill other;
    Shared otherState;  // the second tutor's process-wide state while the first acts

    TwoTutorsTest() {
        InitializeMainWindow(other);
        LoadMainWindow(other);
        otherState = g;
        frm.show();
        other.show();
    }

    // Runs act as the second tutor.
    void AtOther(const std::function<void()>& act) {
        std::swap(g, otherState);
        act();
        std::swap(g, otherState);
    }

    static frmPlayer* OpenDialog(frmTonquill& owner) {
        auto* d = new frmPlayer(&owner);
        EXPECT_TRUE(d->Load());
        return d;
    }
    static void Select(frmPlayer& d, const QString& name) {
        const auto items = d.lbxNames->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        d.lbxNames->setCurrentItem(items.front());
        d.lbxNames_Click();
    }
    static void Add(frmPlayer& d, const QString& name, const QString& password) {
        d.txtName->setText(name);
        AnswerPassword(password);
        d.cmdAdd_Click();
    }
    static void SignIn(frmTonquill& owner, const QString& name, const QString& password) {
        QPointer<frmPlayer> d = OpenDialog(owner);
        Select(*d, name);
        AnswerPassword(password);
        d->cmdOK_Click();
        EXPECT_EQ(g.sPlayerName, name);
        SelectFrame(owner, 0);
    }
};

}  // namespace

TEST_F(TwoTutorsTest, WhatOneTutorWritesTheOthersDialogKeeps) {
    WritePlayers(Block("Ann", "secret") + Block("Bob", "bob"));
    // The first tutor's dialog lists Ann and Bob and stays open.
    QPointer<frmPlayer> first = OpenDialog(frm);

    // Meanwhile the second tutor adds Cid and Eve, deletes Bob and imports Dan.
    const QString danFile = QDir(Fakes().dataFolder).filePath("dan.txt");
    ASSERT_TRUE(WriteEncodedFile(danFile, Block("Dan", "dan").replace("end\r\n", "lesson9=L3S70M2Q4\r\nend\r\n")));
    AtOther([&] {
        QPointer<frmPlayer> d = OpenDialog(other);
        Add(*d, "Cid", "cid");
        Add(*d, "Eve", "theirs");
        Select(*d, "Cid");
        AnswerPassword("cid");
        d->cmdOK_Click();
        EXPECT_EQ(g.sPlayerName, "Cid");

        d = OpenDialog(other);
        Select(*d, "Bob");
        AnswerPassword("bob");
        d->cmdDelete_Click();

        Fakes().modal.AnswerFile(danFile);
        AnswerPassword("dan");
        other.mnuImport->trigger();
        EXPECT_EQ(g.sPlayerName, "Dan");
    });
    EXPECT_EQ(NamesInFile(), QStringList({"Ann", "Cid", "Eve", "Dan"}));

    // The first tutor, from its old list, adds its own Eve and signs in Ann.
    ASSERT_TRUE(first);
    Add(*first, "Eve", "mine");
    Select(*first, "Ann");
    AnswerPassword("secret");
    first->cmdOK_Click();
    EXPECT_EQ(g.sPlayerName, "Ann");
    EXPECT_TRUE(Fakes().modal.messages.empty());

    // Nothing the second tutor wrote is lost, Bob stays deleted, and the Eve
    // written first keeps her password; the list is in alphabetical order.
    EXPECT_EQ(NamesInFile(), QStringList({"Ann", "Cid", "Dan", "Eve"}));
    EXPECT_TRUE(FileHolds("Cid", "cid"));
    EXPECT_TRUE(FileHolds("Eve", "theirs"));
    EXPECT_TRUE(FindPlayerBlock(ReadPlayers(), "name=Dan").contains("\r\nlesson9=L3S70M2Q4\r\n"));

    // Both tutors' saves reach their players' blocks.
    g.nLesson = 5;
    frm.nExerciseCounter = 3;
    EXPECT_TRUE(SaveProgress(frm));
    AtOther([&] {
        g.nLesson = 6;
        other.nExerciseCounter = 4;
        EXPECT_TRUE(SaveProgress(other));
    });
    EXPECT_TRUE(FindPlayerBlock(ReadPlayers(), "name=Ann").contains("\r\nlesson5=L3"));
    EXPECT_TRUE(FindPlayerBlock(ReadPlayers(), "name=Dan").contains("\r\nlesson6=L4"));
    EXPECT_TRUE(Fakes().modal.messages.empty());
}

TEST_F(TwoTutorsTest, APasswordChangedAtOneTutorHoldsAtTheOther) {
    WritePlayers(Block("Ann", "secret") + Block("Bob", "bob"));
    SignIn(frm, "Ann", "secret");
    AtOther([&] { SignIn(other, "Ann", "secret"); });

    // The first tutor changes Ann's password; the second then saves.
    AnswerPassword("secret");
    AnswerPassword("New Pass");
    frm.mnuChangePassword->trigger();
    AtOther([&] { other.mnuFileSave->trigger(); });
    EXPECT_TRUE(FileHolds("Ann", "new pass"));
    EXPECT_FALSE(FileHolds("Ann", "secret"));

    // At the second tutor the old password neither changes the password nor
    // signs in, not even in a dialog opened before the change.
    AtOther([&] {
        AnswerPassword("secret");
        other.mnuChangePassword->trigger();
        EXPECT_EQ(Fakes().modal.Prompts(), QStringList({kWrong}));
    });
    EXPECT_TRUE(FileHolds("Ann", "new pass"));

    QPointer<frmPlayer> d;
    AtOther([&] { d = OpenDialog(other); });
    AnswerPassword("new pass");
    AnswerPassword("Third");
    frm.mnuChangePassword->trigger();
    Fakes().modal.messages.clear();
    AtOther([&] {
        ASSERT_TRUE(d);
        Select(*d, "Ann");
        AnswerPassword("new pass");
        AnswerPassword("THIRD");
        d->cmdOK_Click();
        EXPECT_EQ(Fakes().modal.Prompts(), QStringList({kWrong}));
        EXPECT_EQ(g.sPlayerName, "Ann");
    });
    EXPECT_TRUE(FileHolds("Ann", "third"));
    EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
}

TEST_F(TwoTutorsTest, APlayerDeletedAtOneTutorIsToldAtTheOtherAndNothingIsWritten) {
    WritePlayers(Block("Ann", "secret") + Block("Bob", "bob"));
    SignIn(frm, "Ann", "secret");
    g.nLesson = 5;
    frm.nExerciseCounter = 3;
    ASSERT_TRUE(SaveProgress(frm));
    QPointer<frmPlayer> stale = OpenDialog(frm);  // opened before the delete

    AtOther([&] {
        QPointer<frmPlayer> d = OpenDialog(other);
        Select(*d, "Ann");
        AnswerPassword("secret");
        d->cmdDelete_Click();
    });
    ASSERT_EQ(NamesInFile(), QStringList({"Bob"}));
    const QByteArray file = Bytes(PlayerFilePath());
    const QByteArray backup = Bytes(PlayerBackupPath());

    // A save, the hidden Save entry and a new password: each says why nothing
    // was written, and no password is asked for a player who is gone.
    Fakes().modal.messages.clear();
    Fakes().modal.formsShown.clear();
    frm.nExerciseCounter = 4;
    EXPECT_FALSE(SaveProgress(frm));
    frm.mnuFileSave->trigger();
    frm.mnuChangePassword->trigger();
    ASSERT_EQ(Fakes().modal.Prompts(), QStringList({kProgressNotSavedPlayerGone, kProgressNotSavedPlayerGone,
                                                    kPasswordNotChangedPlayerGone}));
    EXPECT_EQ(IconOfStyle(Fakes().modal.messages[0].style), vbExclamation);
    EXPECT_TRUE(Fakes().modal.formsShown.isEmpty());
    EXPECT_EQ(Bytes(PlayerFilePath()), file);
    EXPECT_EQ(Bytes(PlayerBackupPath()), backup);

    // The dialog opened before the delete still lists Ann: choosing her says
    // she is gone, takes her off the list and signs no one in.
    Fakes().modal.messages.clear();
    ASSERT_TRUE(stale);
    Select(*stale, "Ann");
    stale->cmdOK_Click();
    EXPECT_EQ(Fakes().modal.Prompts(), QStringList({"This player is no longer in the player file."}));
    EXPECT_TRUE(stale->lbxNames->findItems("Ann", Qt::MatchExactly).isEmpty());
    EXPECT_EQ(g.sPlayerName, "");
    EXPECT_TRUE(Fakes().modal.formsShown.isEmpty());
    EXPECT_EQ(Bytes(PlayerFilePath()), file);
}

TEST_F(TwoTutorsTest, AnImportOfAPlayerTheOtherTutorAddsMeanwhileImportsNothing) {
    WritePlayers(Block("Ann", "secret"));
    SignIn(frm, "Ann", "secret");
    const QString danFile = QDir(Fakes().dataFolder).filePath("dan.txt");
    ASSERT_TRUE(WriteEncodedFile(danFile, Block("Dan", "dan")));
    const QByteArray imported = Bytes(danFile);

    // While the first tutor asks for the imported file's password, the second
    // adds a Dan of its own and signs him in.
    Fakes().modal.AnswerFile(danFile);
    Fakes().modal.OnForm("frmPassword", [this](QWidget* w) {
        AtOther([this] {
            QPointer<frmPlayer> d = OpenDialog(other);
            Add(*d, "Dan", "theirs");
            Select(*d, "Dan");
            AnswerPassword("theirs");
            d->cmdOK_Click();
        });
        auto* p = static_cast<frmPassword*>(w);
        p->txtPassword->setText("dan");
        p->cmdOK_Click();
    });
    frm.mnuImport->trigger();
    EXPECT_EQ(Fakes().modal.Prompts(),
              QStringList({"This player was changed by another copy of Tonquill meanwhile; nothing was imported. "
                           "Please try again."}));
    EXPECT_EQ(g.sPlayerName, "Ann");
    EXPECT_EQ(NamesInFile(), QStringList({"Ann", "Dan"}));
    EXPECT_TRUE(FileHolds("Dan", "theirs"));
    EXPECT_EQ(Bytes(danFile), imported);
}

namespace {

// What stands where the player file's lock goes when a tutor saves.
enum class AtLock {
    HeldByTheOther,            // the other tutor holds the lock
    LeftByAKilledTutor,        // its process id runs no more
    IdTakenByAnotherProgram,   // its process id now runs another program
    IdTakenByAnotherTutor,     // ... another copy of the tutor, which holds no lock
    OwnIdAnHourAgo,            // this tutor's own id, from long ago
    Junk,                      // a file no tutor wrote
    Empty,                     // an empty file, just made
    Unreadable,                // a file no one may read (root reads it all the same)
    LinkToAnotherFile,         // a symbolic link to a file that must stay as it is
    Fifo,                      // opening it for reading would wait for a writer
    Folder,                    // a folder with a file in it
};
enum class Outcome { Saved, Busy, InTheWay };

// The lines a tutor writes into its lock file, with another process id.
QByteArray LockRecord(qint64 pid) {
    QLockFile probe(QDir(Fakes().dataFolder).filePath("probe.lock"));
    EXPECT_TRUE(probe.tryLock(0));
    QFile f(QDir(Fakes().dataFolder).filePath("probe.lock"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray record = f.readAll();
    return QByteArray::number(pid) + record.mid(record.indexOf('\n'));
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs act, a change of the player file while this process holds its lock
// as another tutor would: the program's clock is moved to the last moment
// of the wait, then past it, from inside the wait. True when the wait
// lasted to its end.
bool WaitsToItsEnd(const std::function<void()>& act) {
    bool toTheEnd = false;
    QMetaObject::invokeMethod(
        qApp,
        [&toTheEnd] {
            Fakes().clock.Advance(kPlayerFileLockWaitMs - 1);
            QMetaObject::invokeMethod(
                qApp,
                [&toTheEnd] {
                    Fakes().clock.Advance(1);
                    toTheEnd = true;
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    act();
    const bool lasted = toTheEnd;
    // A wait cut short leaves both steps to run here, before toTheEnd goes.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return lasted;
}

// A program that runs until stopped, started under the file name given.
struct Sleeper {
    QTemporaryDir dir;
    QProcess process;
    explicit Sleeper(const QString& fileName) {
        const QString program = dir.filePath(fileName);
        EXPECT_TRUE(QFile::copy(QStandardPaths::findExecutable("sleep"), program));
        process.start(program, {"60"});
        EXPECT_TRUE(process.waitForStarted());
    }
    ~Sleeper() {
        process.kill();
        process.waitForFinished();
    }
};

}  // namespace

TEST_F(TwoTutorsTest, OnlyALockThatARunningTutorHoldsMakesTheOtherWait) {
    struct Case {
        const char* what;
        AtLock at;
        Outcome outcome;
    };
    const Case cases[] = {
        {"held by the other tutor", AtLock::HeldByTheOther, Outcome::Busy},
        {"left by a tutor that was killed", AtLock::LeftByAKilledTutor, Outcome::Saved},
        {"its process id now another program's", AtLock::IdTakenByAnotherProgram, Outcome::Saved},
        {"its process id now a tutor's that holds no lock", AtLock::IdTakenByAnotherTutor, Outcome::Saved},
        {"this tutor's own id, an hour ago", AtLock::OwnIdAnHourAgo, Outcome::Saved},
        {"a file no tutor wrote", AtLock::Junk, Outcome::Saved},
        {"an empty file", AtLock::Empty, Outcome::Saved},
        {"an unreadable file", AtLock::Unreadable, Outcome::Saved},
        {"a link to another file", AtLock::LinkToAnotherFile, Outcome::Saved},
        {"a FIFO", AtLock::Fifo, Outcome::Saved},
        {"a folder", AtLock::Folder, Outcome::InTheWay},
    };
    const QString lock = PlayerFileLockPath();
    const QString path = "\r\n" + QDir::toNativeSeparators(PlayerFilePath());
    const QString inUse = "The player file is in use by another copy of Tonquill; ";
    const QString again = ". Please try again in a moment." + path;
    const QString cannotLock = "The player file cannot be locked; ";
    const QString removeFolder = ". Please remove the folder below and try again.\r\n" + QDir::toNativeSeparators(lock);
    const QString other = QDir(Fakes().dataFolder).filePath("other.txt");
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(PlayerBackupPath());
        WritePlayers(Block("Ann", "secret"));
        WriteBytes(other, "another file");
        const QByteArray before = Bytes(PlayerFilePath());
        g.sPlayerName = "Ann";
        g.nLesson = 5;
        frm.nExerciseCounter = 3;
        Fakes().modal.messages.clear();

        QLockFile held(lock);
        std::unique_ptr<Sleeper> sleeper;
        std::unique_ptr<PlantedFifo> fifo;
        switch (c.at) {
        case AtLock::HeldByTheOther:
            ASSERT_TRUE(held.tryLock(0));
            break;
        case AtLock::LeftByAKilledTutor: {
            QProcess gone;
            gone.start("true", {});
            ASSERT_TRUE(gone.waitForStarted());
            const qint64 pid = gone.processId();
            ASSERT_TRUE(gone.waitForFinished());
            WriteBytes(lock, LockRecord(pid));
            break;
        }
        case AtLock::IdTakenByAnotherProgram:
        case AtLock::IdTakenByAnotherTutor:
            sleeper = std::make_unique<Sleeper>(c.at == AtLock::IdTakenByAnotherTutor ? programName : "sleep");
            WriteBytes(lock, LockRecord(sleeper->process.processId()));
            break;
        case AtLock::OwnIdAnHourAgo: {
            WriteBytes(lock, LockRecord(QCoreApplication::applicationPid()));
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
            break;
        }
        case AtLock::Junk:
            WriteBytes(lock, "not a lock\n");
            break;
        case AtLock::Empty:
            WriteBytes(lock, "");
            break;
        case AtLock::Unreadable:
            WriteBytes(lock, "unreadable\n");
            ASSERT_TRUE(QFile::setPermissions(lock, QFileDevice::Permissions()));
            break;
        case AtLock::LinkToAnotherFile:
            ASSERT_TRUE(QFile::link(other, lock));
            break;
        case AtLock::Fifo:
            fifo = std::make_unique<PlantedFifo>(lock);
            break;
        case AtLock::Folder:
            ASSERT_TRUE(QDir().mkpath(lock));
            WriteBytes(QDir(lock).filePath("kept.txt"), "kept");
            break;
        }

        bool saved = false;
        const auto save = [&] { saved = SaveProgress(frm); };
        if (c.outcome == Outcome::Busy)
            EXPECT_TRUE(WaitsToItsEnd(save));
        else
            save();
        if (fifo) {
            EXPECT_FALSE(fifo->TimedOut());
        }
        EXPECT_EQ(Bytes(other), "another file");
        switch (c.outcome) {
        case Outcome::Saved:
            EXPECT_TRUE(saved);
            EXPECT_TRUE(Fakes().modal.messages.empty());
            EXPECT_TRUE(FindPlayerBlock(ReadPlayers(), "name=Ann").contains("\r\nlesson5=L3"));
            EXPECT_EQ(Bytes(PlayerBackupPath()), Bytes(PlayerFilePath()));
            EXPECT_FALSE(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink());
            break;
        case Outcome::Busy:
        case Outcome::InTheWay: {
            const bool busy = c.outcome == Outcome::Busy;
            EXPECT_FALSE(saved);
            EXPECT_EQ(Fakes().modal.Prompts(),
                      QStringList({busy ? inUse + kProgressNotSaved + again
                                        : cannotLock + kProgressNotSaved + removeFolder}));
            EXPECT_EQ(Bytes(PlayerFilePath()), before);
            EXPECT_FALSE(QFile::exists(PlayerBackupPath()));

            // The dialog's sign-in with a player added: nothing written, no
            // one signed in, and the dialog stays open to try again.
            Fakes().modal.messages.clear();
            QPointer<frmPlayer> d = OpenDialog(frm);
            Add(*d, "Cid", "cid");
            AnswerPassword("cid");
            if (busy)
                EXPECT_TRUE(WaitsToItsEnd([&d] { d->cmdOK_Click(); }));
            else
                d->cmdOK_Click();
            EXPECT_EQ(Fakes().modal.Prompts(),
                      QStringList({busy ? inUse + kPlayerNotAddedNorSignedIn + again
                                        : cannotLock + kPlayerNotAddedNorSignedIn + removeFolder}));
            EXPECT_EQ(g.sPlayerName, "");
            EXPECT_FALSE(d->IsUnloading());
            EXPECT_EQ(Bytes(PlayerFilePath()), before);
            if (!busy) {
                EXPECT_EQ(Bytes(QDir(lock).filePath("kept.txt")), "kept");
            }

            if (busy)
                held.unlock();
            else
                ASSERT_TRUE(QDir(lock).removeRecursively());
            AnswerPassword("cid");
            d->cmdOK_Click();
            EXPECT_EQ(g.sPlayerName, "Cid");
            EXPECT_EQ(NamesInFile(), QStringList({"Ann", "Cid"}));
            EXPECT_FALSE(QFile::exists(lock));
            break;
        }
        }
        FlushDeletes();
    }
}

}  // namespace two_tutors_test
