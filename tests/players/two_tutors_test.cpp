// Two tutors of one user on one data folder, as two windows of the program
// each with its own process-wide state: what one writes into the player file
// the other never writes over, and a write that cannot have the file's lock
// writes nothing.
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <functional>
#include <map>

#include "platform/modal.h"
#include "players/frm_player.h"
#include "players/passwords.h"
#include "players/player_fixture.h"
#include "shell/selection.h"
#include "shell/startup.h"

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

TEST_F(TwoTutorsTest, ALockHeldElsewhereWritesNothingAndALockLeftBehindDoesNotBlock) {
    enum class Lock { HeldByTheOther, LeftByAKilledTutor, LeftLongAgo };
    struct Case {
        const char* what;
        Lock lock;
        bool busy;
    };
    const Case cases[] = {
        {"held by the other tutor", Lock::HeldByTheOther, true},
        {"left by a tutor that was killed", Lock::LeftByAKilledTutor, false},
        {"left an hour ago under a process id now in use", Lock::LeftLongAgo, false},
    };
    auto busy = [](const QString& notSaved) {
        return "The player file is in use by another copy of Tonquill; " + notSaved +
               ". Please try again in a moment.\r\n" + QDir::toNativeSeparators(PlayerFilePath());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(PlayerBackupPath());
        WritePlayers(Block("Ann", "secret"));
        const QByteArray before = Bytes(PlayerFilePath());
        g.sPlayerName = "Ann";
        g.nLesson = 5;
        frm.nExerciseCounter = 3;
        Fakes().modal.messages.clear();

        QLockFile held(PlayerFileLockPath());
        ASSERT_TRUE(held.tryLock(0));
        if (c.lock != Lock::HeldByTheOther) {
            // What a tutor leaves when it ends without unlocking: the lock
            // file with its process id, and no process holding it open.
            QFile f(PlayerFileLockPath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray contents = f.readAll();
            f.close();
            held.unlock();
            if (c.lock == Lock::LeftByAKilledTutor) {
                QProcess gone;
                gone.start("true", {});
                ASSERT_TRUE(gone.waitForStarted());
                const qint64 pid = gone.processId();
                ASSERT_TRUE(gone.waitForFinished());
                ASSERT_GT(pid, 0);
                contents = QByteArray::number(pid) + contents.mid(contents.indexOf('\n'));
            }
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(contents);
            f.flush();
            if (c.lock == Lock::LeftLongAgo) {
                ASSERT_TRUE(
                    f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
            }
            f.close();
        }

        EXPECT_EQ(SaveProgress(frm), !c.busy);
        if (c.busy) {
            EXPECT_EQ(Fakes().modal.Prompts(), QStringList({busy(kProgressNotSaved)}));
            EXPECT_EQ(Bytes(PlayerFilePath()), before);
            EXPECT_FALSE(QFile::exists(PlayerBackupPath()));

            // The dialog's sign-in with a player added: nothing written, no
            // one signed in, and the dialog stays open to try again.
            Fakes().modal.messages.clear();
            QPointer<frmPlayer> d = OpenDialog(frm);
            Add(*d, "Cid", "cid");
            AnswerPassword("cid");
            d->cmdOK_Click();
            EXPECT_EQ(Fakes().modal.Prompts(), QStringList({busy(kPlayerNotAddedNorSignedIn)}));
            EXPECT_EQ(g.sPlayerName, "");
            EXPECT_FALSE(d->IsUnloading());
            EXPECT_EQ(Bytes(PlayerFilePath()), before);

            held.unlock();
            AnswerPassword("cid");
            d->cmdOK_Click();
            EXPECT_EQ(g.sPlayerName, "Cid");
            EXPECT_EQ(NamesInFile(), QStringList({"Ann", "Cid"}));
        } else {
            EXPECT_TRUE(Fakes().modal.messages.empty());
            EXPECT_TRUE(FindPlayerBlock(ReadPlayers(), "name=Ann").contains("\r\nlesson5=L3"));
            EXPECT_EQ(Bytes(PlayerBackupPath()), Bytes(PlayerFilePath()));
        }
        EXPECT_FALSE(QFile::exists(PlayerFileLockPath()));
        FlushDeletes();
    }
}

}  // namespace two_tutors_test
