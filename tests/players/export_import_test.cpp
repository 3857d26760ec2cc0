/*
 * Drives a tutor's menu entries for exporting a player, importing one and changing a password, and
 * checks the effect on the player file, the global player state and the messages shown. A fixture
 * writes three players, Ann, Bob and Cid, and makes Ann the current one. The tests queue answers
 * for the file dialogs, password forms and message boxes first and trigger the menu entry
 * afterwards, because the dialogs open inside the trigger. The results are then read back from
 * disk and from the shared globals. Tests that loop over cases clear the recorded messages, which
 * otherwise pile up from one pass to the next.
 */
#include <QDir>
#include <QFileInfo>

#include "platform/codec.h"
#include "platform/modal.h"
#include "platform/settings.h"
#include "players/export_import.h"
#include "players/passwords.h"
#include "players/player_fixture.h"
#include "shell/selection.h"
#include "support/planted_fifo.h"

namespace export_import_test {

using namespace tq;
using namespace tqtest;

namespace {

// Hashed once and kept, so that the block on file, the signed-in player's password and the
// expected values hold the same text and can be compared with ==.
const QString& AnnHash() {
    static const QString h = HashPassword("Secret");
    return h;
}
const QString& BobHash() {
    static const QString h = HashPassword("bob");
    return h;
}

struct ExportImportTest : PlayerTest {
    EnglishNumbers numbers;  // the sizes the messages give
    QString ann, bob, cid;
    ExportImportTest() {
        // Ann has progress lines besides her password, Bob a password alone, and Cid no password
        // line. The tests rely on these differences: replacing Ann's block can lose progress, and
        // Cid stands for a player whose password is empty.
        ann = "begin\r\nname=Ann\r\npassword=" + AnnHash() + "\r\nlesson2=L5S83M4Q9B\r\nupper=95\r\nend\r\n";
        bob = "begin\r\nname=Bob\r\npassword=" + BobHash() + "\r\nend\r\n";
        cid = Lines({"begin", "name=Cid", "end"});
        WritePlayers(ann + bob + cid);
        // Ann is signed in by setting the globals directly, with no password form. The name and
        // hash must agree with her block on file, and both are set before the frame is selected.
        g.sPlayerName = "Ann";
        g.sPlayerPassword = AnnHash();
        SelectFrame(frm, 0);
    }
    QString Path(const QString& name) const { return QDir(Fakes().dataFolder).filePath(name); }
    // Writes raw bytes without encoding them, for files that are meant to be malformed. It returns
    // void because ASSERT_TRUE needs that; a failed open leaves this helper, not the test that
    // called it. The file is flushed and closed when f goes out of scope.
    void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

}  // namespace

TEST_F(ExportImportTest, ExportThenImportRoundTripsThePlayer) {
    Fakes().modal.AnswerFile(Path("ann.txt"));
    frm.mnuExport->trigger();
    // An ASSERT, since the lines below index the first entry and would read past the end of an
    // empty list.
    ASSERT_EQ(Fakes().modal.fileDialogs.size(), 1u);
    EXPECT_TRUE(Fakes().modal.fileDialogs[0].save);
    EXPECT_EQ(Fakes().modal.fileDialogs[0].fileName, "*.txt");
    EXPECT_EQ(Fakes().modal.fileDialogs[0].defaultExt, "txt");
    QString exported;
    ASSERT_TRUE(ReadEncodedFile(Path("ann.txt"), exported));
    EXPECT_EQ(exported, ann);

    const QString before = ReadPlayers();
    g.sPlayerName = "Bob";  // another player imports Ann's file
    Fakes().modal.AnswerFile(Path("ann.txt"));
    // A handler of its own, not AnswerPassword, so that the form's label and parent can be checked
    // before it is answered. "SECRET" is accepted for the hash of "Secret": letter case does not
    // count in passwords.
    Fakes().modal.OnForm("frmPassword", [](QWidget* w) {
        auto* p = static_cast<frmPassword*>(w);
        EXPECT_EQ(p->lblPassword->text(), "Password for Ann");
        EXPECT_EQ(p->parentWidget(), MainWindow());
        p->txtPassword->setText("SECRET");
        p->cmdOK_Click();
    });
    Fakes().modal.AnswerMessage(vbYes);
    frm.mnuImport->trigger();
    ASSERT_EQ(Fakes().modal.messages.size(), 1u);
    EXPECT_EQ(Fakes().modal.messages[0].prompt, "User profile exists. Overwrite?");
    EXPECT_EQ(Fakes().modal.messages[0].title, "Overwrite?");
    EXPECT_EQ(Fakes().modal.messages[0].style, vbYesNo | vbQuestion);
    // Ann's block is overwritten by an identical one in its old place, so the whole text, order of
    // players included, must come out as it was.
    EXPECT_EQ(ReadPlayers(), before);
    // The import also signs the imported player in: Bob was current, Ann is now.
    EXPECT_EQ(g.sPlayerName, "Ann");
    EXPECT_EQ(g.sPlayerPassword, AnnHash());
    EXPECT_EQ(frm.lblPlayerName->Caption.v(), "Ann");
}

TEST_F(ExportImportTest, ImportOfANewPlayerAppendsTheBlockAndSignsItIn) {
    const QString dan = "begin\r\nname=Dan\r\npassword=" + BobHash() + "\r\nlesson9=L3S70M2Q4\r\nend\r\n";
    ASSERT_TRUE(WriteEncodedFile(Path("dan.txt"), dan));
    Fakes().modal.AnswerFile(Path("dan.txt"));
    AnswerPassword("BOB");
    frm.mnuImport->trigger();
    EXPECT_TRUE(Fakes().modal.messages.empty());
    EXPECT_EQ(ReadPlayers(), ann + bob + cid + dan);
    EXPECT_EQ(g.sPlayerName, "Dan");
    // Rows count from zero, so index 8 is the ninth lesson, the one dan's block has a line for.
    // This shows that the list was refreshed from the imported progress.
    EXPECT_EQ(frm.lvwLesson->get()->topLevelItem(8)->text(2), "2");
}

// The imported block is named Ann but carries Bob's hash, so two passwords are in play. "bob" fits
// the file alone and "Secret" the existing Ann alone, and neither is enough. "PROCTOR" fits
// neither hash yet passes both checks. Cancelling the form gives the same message as a wrong
// password.
TEST_F(ExportImportTest, ImportNeedsTheFilesAndTheExistingPlayersPassword) {
    // Bob's export under Bob's password, but the player file's Ann has another.
    const QString fake = "begin\r\nname=Ann\r\npassword=" + BobHash() + "\r\nend\r\n";
    ASSERT_TRUE(WriteEncodedFile(Path("fake.txt"), fake));
    struct Case {
        std::optional<QString> typed;
        bool imported;
    };
    for (const Case& c : {Case{"bob", false}, Case{"Secret", false}, Case{std::nullopt, false},
                          Case{"PROCTOR", true}}) {
        SCOPED_TRACE(c.typed.value_or("(cancel)").toStdString());
        Fakes().modal.messages.clear();
        // The cases share one fixture, so the player file and the current player are put back
        // before each import.
        WritePlayers(ann + bob + cid);
        const QByteArray before = Bytes(PlayerFilePath());
        g.sPlayerName = "Cid";
        Fakes().modal.AnswerFile(Path("fake.txt"));
        AnswerPassword(c.typed);
        // The overwrite question comes after the password checks, so an answer is queued just for
        // the case that gets that far.
        if (c.imported) Fakes().modal.AnswerMessage(vbYes);
        frm.mnuImport->trigger();
        if (c.imported) {
            // The block is replaced as a whole, not merged: Ann's lesson2 and upper lines are
            // gone, while her place before Bob stays.
            EXPECT_EQ(ReadPlayers(), fake + bob + cid);
            EXPECT_EQ(g.sPlayerName, "Ann");
        } else {
            EXPECT_EQ(Fakes().modal.Prompts(), QStringList({"Wrong Password, try again."}));
            EXPECT_EQ(Fakes().modal.messages[0].title, "Password Verification Failure");
            EXPECT_EQ(IconOfStyle(Fakes().modal.messages[0].style), vbExclamation);
            EXPECT_EQ(Bytes(PlayerFilePath()), before);
            EXPECT_EQ(g.sPlayerName, "Cid");
        }
    }
}

TEST_F(ExportImportTest, BadImportFilesLeaveThePlayerFileUnchanged) {
    const QString hash = "password=" + BobHash();
    // Builds the form of an exported file by hand, the encoded text in quotes and then CR LF, so
    // that a bad text can be put inside a good envelope.
    auto encoded = [](const QString& text) {
        return "\"" + codec::Encode(SettingKey(), text).toLatin1() + "\"\r\n";
    };
    const QByteArray whole = encoded(bob);
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
    };
    const char* notPlayer = "The file is not a player file.";
    const char* noName = "There is no user name associated with this file.";
    // Text that cannot be decoded, decodes to nothing, or is one block without a usable name gets
    // noName; a name of two spaces counts as none. Decoded text that is not exactly one complete
    // block gets notPlayer. That includes bob.chopped(2), where the final "end" has lost its CR
    // LF.
    std::vector<Case> cases = {
        {"plain text", bob.toUtf8(), noName},
        {"cut short", whole.left(whole.size() / 2), noName},
        {"no bytes", QByteArray(), noName},
        {"empty", encoded(""), noName},
        {"no block", encoded(Lines({"hello", "world"})), notPlayer},
        {"two blocks", encoded(bob + cid), notPlayer},
        {"text after", encoded(bob + "x\r\n"), notPlayer},
        {"no end", encoded("begin\r\nname=Bob\r\n" + hash + "\r\n"), notPlayer},
        {"no line end", encoded(bob.chopped(2)), notPlayer},
        {"no name", encoded("begin\r\n" + hash + "\r\nend\r\n"), noName},
        {"empty name", encoded("begin\r\nname=\r\n" + hash + "\r\nend\r\n"), noName},
        {"blank name", encoded("begin\r\nname=  \r\n" + hash + "\r\nend\r\n"), noName},
        {"no password", encoded(cid), "User password is missing."},
    };
    // A well-formed player over the size limit is not read at all: refused with its size.
    const QByteArray large = encoded(bob.chopped(5) + "x=" + QString(800 * 1024, u'y') + "\r\nend\r\n");
    // chopped(5) takes off "end" and its CR LF so that the long line goes inside the block. Its
    // 819,200 letters are below 1,048,576; encoding brings the file over the limit, which
    // therefore applies to the bytes on disk and not to the decoded text.
    cases.push_back({"over a megabyte", large,
                     "This file cannot be imported: it is " + FileSizeText(large.size()) +
                         ", and an exported player's file is at most 1 MiB (1,048,576 bytes).\r\n" +
                         QDir::toNativeSeparators(Path("bad.txt"))});
    const QByteArray before = Bytes(PlayerFilePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fakes().modal.messages.clear();
        WriteFile("bad.txt", c.bytes);
        Fakes().modal.AnswerFile(Path("bad.txt"));
        // No password answer is queued: these files must be refused before the password is asked
        // for.
        frm.mnuImport->trigger();
        ASSERT_EQ(Fakes().modal.messages.size(), 1u);
        EXPECT_EQ(Fakes().modal.messages[0].prompt, c.message);
        EXPECT_EQ(Fakes().modal.messages[0].title, "File Corruption?");
        EXPECT_EQ(IconOfStyle(Fakes().modal.messages[0].style), vbInformation);
        EXPECT_EQ(Bytes(PlayerFilePath()), before);
        EXPECT_EQ(g.sPlayerName, "Ann");
        EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
    }
}

TEST_F(ExportImportTest, ExportRefusesThePlayerFileItsBackupAndAFolderItCannotWrite) {
    ASSERT_TRUE(SaveProgress(frm));  // makes the backup
    const QByteArray before = Bytes(PlayerFilePath());
    const QByteArray backup = Bytes(PlayerBackupPath());
    // The second path names the player file with an extra "./", so comparing the paths as plain
    // text would not catch it.
    for (const QString& path : {PlayerFilePath(), QDir(Fakes().dataFolder).filePath("./Tonquill.txt"),
                                PlayerBackupPath()}) {
        Fakes().modal.messages.clear();
        Fakes().modal.AnswerFile(path);
        frm.mnuExport->trigger();
        ASSERT_EQ(Fakes().modal.messages.size(), 1u);
        EXPECT_EQ(Fakes().modal.messages[0].prompt, "File is in use, choose another file name.");
        EXPECT_EQ(Fakes().modal.messages[0].title, "File in use");
        EXPECT_EQ(IconOfStyle(Fakes().modal.messages[0].style), vbInformation);
    }
    EXPECT_EQ(Bytes(PlayerFilePath()), before);
    EXPECT_EQ(Bytes(PlayerBackupPath()), backup);

    Fakes().modal.messages.clear();
    const QString nowhere = Path("missing-folder/ann.txt");
    Fakes().modal.AnswerFile(nowhere);
    frm.mnuExport->trigger();
    EXPECT_EQ(Fakes().modal.Prompts(), QStringList({"The file cannot be written.\r\n" + nowhere}));
    // True of a folder that does not exist as well as of an empty one; what matters is that no
    // file was left there.
    EXPECT_TRUE(QDir(Path("missing-folder")).isEmpty());

    // Cancel ends silently.
    Fakes().modal.messages.clear();
    Fakes().modal.AnswerFile(std::nullopt);
    frm.mnuExport->trigger();
    EXPECT_TRUE(Fakes().modal.messages.empty());
}

TEST_F(ExportImportTest, ExportRefusesEveryFileOfTheTutorsOwnHoweverItIsNamed) {
    ASSERT_TRUE(SaveProgress(frm));  // the player file and its backup
    WriteFile("Client.cfg", "client settings");
    WriteFile("Tonquill.ini", "master=Warden\n");
    const QString elsewhere = QDir(Fakes().homeFolder).filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The folder must exist for "sub/../Client.cfg" to lead anywhere on the file system.
    ASSERT_TRUE(QDir().mkpath(Path("sub")));
    const QString folderLink = QDir(elsewhere).filePath("data");
    // QFile::link takes the target first and the new link's name second. Through this link the
    // whole data folder can be reached under a path outside it.
    ASSERT_TRUE(QFile::link(Fakes().dataFolder, folderLink));
    // Qt's canonicalFilePath is empty for a target that does not exist, so that call alone cannot
    // tell where this link leads.
    const QString toReportOptions = QDir(elsewhere).filePath("report.txt");  // dangling: not written yet
    ASSERT_TRUE(QFile::link(Path("ReportOpt.cfg"), toReportOptions));
    const QString toBackup = QDir(elsewhere).filePath("backup.txt");
    ASSERT_TRUE(QFile::link(PlayerBackupPath(), toBackup));

    // Names are recorded along with contents, so a newly created file shows up as well as a
    // changed one. QDir::System also lists broken links. The backup is added by its own path, so
    // it counts wherever it lies.
    auto snapshot = [this] {
        QStringList s;
        for (const QString& name : QDir(Fakes().dataFolder).entryList(QDir::Files | QDir::System | QDir::Hidden))
            s << name + "=" + QString::fromLatin1(Bytes(Path(name)).toBase64());
        return s << QString::fromLatin1(Bytes(PlayerBackupPath()).toBase64());
    };
    const QStringList before = snapshot();
    for (const QString& path : {Path("Client.cfg"), Path("ReportOpt.cfg"), Path("student.db"), Path("Tonquill.ini"),
                                Path("sub/../Client.cfg"), QDir(folderLink).filePath("student.db"),
                                QDir(folderLink).filePath("Tonquill.txt"), toReportOptions, toBackup}) {
        SCOPED_TRACE(path.toStdString());
        Fakes().modal.messages.clear();
        Fakes().modal.AnswerFile(path);
        frm.mnuExport->trigger();
        EXPECT_EQ(Fakes().modal.Prompts(), QStringList({"File is in use, choose another file name."}));
        EXPECT_EQ(snapshot(), before);
    }

    // A file the student picked through a link is written where the link
    // leads, and the link stays.
    Fakes().modal.messages.clear();
    // The link lies in the data folder but leads to a free name outside it, so an export is not
    // refused merely for being picked in that folder.
    const QString chosen = QDir(elsewhere).filePath("ann.txt");
    const QString link = Path("ann-link.txt");
    ASSERT_TRUE(QFile::link(chosen, link));
    Fakes().modal.AnswerFile(link);
    frm.mnuExport->trigger();
    EXPECT_TRUE(Fakes().modal.messages.empty());
    // Writing a new file and renaming it over the picked path would have replaced the link itself.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QString exported;
    ASSERT_TRUE(ReadEncodedFile(chosen, exported));
    // Compared with the block now on file and not with ann, since SaveProgress has run in between.
    EXPECT_EQ(exported, FindPlayerBlock(ReadPlayers(), "name=Ann"));
}

// Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end, so
// the kind of file has to be settled before any plain read. The link checks that this is judged by
// the target.
TEST_F(ExportImportTest, ImportOfAFifoADeviceOrAFolderSaysThereIsNoUserNameAtOnce) {
    const QByteArray before = Bytes(PlayerFilePath());
    tqtest::PlantedFifo fifo(Path("pipe.txt"));
    ASSERT_TRUE(fifo.Made());
    ASSERT_TRUE(QDir().mkdir(Path("folder.txt")));
    const QString linkToFifo = Path("link.txt");
    ASSERT_TRUE(QFile::link(Path("pipe.txt"), linkToFifo));
    for (const QString& path : {Path("pipe.txt"), linkToFifo, QString("/dev/zero"), Path("folder.txt")}) {
        SCOPED_TRACE(path.toStdString());
        Fakes().modal.messages.clear();
        Fakes().modal.AnswerFile(path);
        frm.mnuImport->trigger();
        EXPECT_EQ(Fakes().modal.Prompts(), QStringList({"There is no user name associated with this file."}));
        EXPECT_EQ(Bytes(PlayerFilePath()), before);
        EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
    }
    EXPECT_FALSE(fifo.TimedOut());
}

TEST_F(ExportImportTest, ChangePasswordAddsTheLineAndHashesIt) {
    g.sPlayerName = "Cid";
    g.sPlayerPassword.clear();
    SelectFrame(frm, 0);
    AnswerPassword(std::nullopt);
    frm.mnuChangePassword->trigger();
    EXPECT_EQ(FindPlayerBlock(ReadPlayers(), "name=Cid"), cid);

    // Answers are used in the order they are queued: the current password first, then the new one.
    AnswerPassword("");  // Cid's current password is empty
    AnswerPassword("New Pass");
    frm.mnuChangePassword->trigger();
    const QStringList lines = SplitCrLf(FindPlayerBlock(ReadPlayers(), "name=Cid"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1], "name=Cid");
    ASSERT_TRUE(lines[2].startsWith("password="));
    // mid(9) skips the nine characters of "password=".
    EXPECT_TRUE(VerifyPassword("new pass", lines[2].mid(9)));
    EXPECT_FALSE(ReadPlayers().contains("new pass", Qt::CaseInsensitive));

    // The hidden Save entry saves the block.
    g.nUpperBound = 65;
    frm.mnuFileSave->trigger();
    EXPECT_TRUE(FindPlayerBlock(ReadPlayers(), "name=Cid").contains("upper=65\r\n"));
}

// Letter case is ignored, but "Secre" shows that a mere beginning is refused. "proctor", which an
// import accepts, does not stand in for the current password here. Cancelling is silent, unlike
// cancelling an import's password form.
TEST_F(ExportImportTest, ChangePasswordNeedsTheCurrentPasswordFirst) {
    struct Case {
        std::optional<QString> current;
        bool changed;
    };
    const Case cases[] = {
        {"SECRET", true}, {"Secre", false}, {"proctor", false}, {std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current.value_or("(cancel)").toStdString());
        WritePlayers(ann + bob + cid);
        const QByteArray before = Bytes(PlayerFilePath());
        // A successful case leaves a new hash in the global, so it is set back along with the
        // file.
        g.sPlayerPassword = AnnHash();
        Fakes().modal.messages.clear();
        Fakes().modal.OnForm("frmPassword", [&c](QWidget* w) {
            auto* p = static_cast<frmPassword*>(w);
            EXPECT_EQ(p->lblPassword->text(), "Password for Ann");
            // isVisibleTo asks whether the field would show if the form did, so the check also
            // works on a form that is not on screen.
            EXPECT_FALSE(p->txtVerify->isVisibleTo(p));
            if (!c.current) return p->cmdCancel_Click();
            p->txtPassword->setText(*c.current);
            p->cmdOK_Click();
        });
        // The new password is asked for once the current one is accepted. Queued for a refused
        // case, this answer would be left over and fail the AllAnswersUsed check.
        if (c.changed) AnswerPassword("Other");
        frm.mnuChangePassword->trigger();
        EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
        const QString block = FindPlayerBlock(ReadPlayers(), "name=Ann");
        if (c.changed) {
            EXPECT_TRUE(Fakes().modal.messages.empty());
            EXPECT_TRUE(VerifyPassword("other", g.sPlayerPassword));
            EXPECT_TRUE(block.contains("password=" + g.sPlayerPassword + "\r\n"));
        } else {
            EXPECT_EQ(Bytes(PlayerFilePath()), before);
            EXPECT_EQ(g.sPlayerPassword, AnnHash());
            if (c.current)
                EXPECT_EQ(Fakes().modal.Prompts(), QStringList({"Wrong Password, try again."}));
            else
                EXPECT_TRUE(Fakes().modal.messages.empty());
        }
    }
}

TEST_F(ExportImportTest, AnImportedBlockStandsOnItsOwnLinesAfterAFileWithoutAFinalLineEnd) {
    WritePlayers(ann + bob + cid.chopped(2));  // the last "end" has no CR LF
    const QString dan = "begin\r\nname=Dan\r\npassword=" + BobHash() + "\r\nend\r\n";
    ASSERT_TRUE(WriteEncodedFile(Path("dan.txt"), dan));
    Fakes().modal.AnswerFile(Path("dan.txt"));
    AnswerPassword("bob");
    frm.mnuImport->trigger();
    EXPECT_TRUE(Fakes().modal.messages.empty());
    // The missing CR LF after Cid's "end" is supplied before Dan's block is added; otherwise the
    // two would run together as "endbegin" on one line.
    EXPECT_EQ(ReadPlayers(), ann + bob + cid + dan);
    EXPECT_EQ(g.sPlayerName, "Dan");
    EXPECT_EQ(g.sPlayerPassword, BobHash());
}

TEST_F(ExportImportTest, ImportedPasswordsAreStoredHashedAndForeignHashesRefused) {
    QString foreign = BobHash();  // Bob's hash made to cost 4 GiB and 4000 passes
    // Were this text not in the hash, replace would change nothing, Eve would carry Bob's valid
    // hash and the import would succeed, failing the checks below.
    foreign.replace("m=65536,t=2,", "m=4194304,t=4000,");
    const QString eve = "begin\r\nname=Eve\r\npassword=" + foreign + "\r\nend\r\n";
    ASSERT_TRUE(WriteEncodedFile(Path("eve.txt"), eve));
    const QByteArray before = Bytes(PlayerFilePath());
    Fakes().modal.AnswerFile(Path("eve.txt"));
    AnswerPassword("bob");
    frm.mnuImport->trigger();
    EXPECT_EQ(Fakes().modal.Prompts(), QStringList({"Wrong Password, try again."}));
    EXPECT_EQ(Bytes(PlayerFilePath()), before);

    // A password in the clear imports, and neither copy keeps it so.
    Fakes().modal.messages.clear();
    ASSERT_TRUE(WriteEncodedFile(Path("dan.txt"), Lines({"begin", "name=Dan", "password=Open Sesame", "end"})));
    Fakes().modal.AnswerFile(Path("dan.txt"));
    AnswerPassword("open sesame");
    frm.mnuImport->trigger();
    EXPECT_TRUE(Fakes().modal.messages.empty());
    const QString dans = BlockPassword(FindPlayerBlock(ReadPlayers(), "name=Dan")).value_or("");
    EXPECT_TRUE(IsPasswordHash(dans));
    EXPECT_EQ(g.sPlayerPassword, dans);
    EXPECT_TRUE(VerifyPassword("OPEN SESAME", dans));
    // One line end each for begin, name, password and end: the hash has taken the place of the
    // clear password and was not added beside it.
    EXPECT_EQ(FindPlayerBlock(ReadPlayers(), "name=Dan").count("\r\n"), 4);
    EXPECT_EQ(ReadPlayers().left((ann + bob + cid).size()), ann + bob + cid);
}

TEST_F(ExportImportTest, ExportWritesAPasswordLeftInTheClearAsItsHash) {
    // The global still holds the hash of "Secret", so an export that verifies with "open sesame"
    // must have taken the password from the player file.
    WritePlayers(Lines({"begin", "name=Ann", "password=Open Sesame", "upper=95", "end"}));
    Fakes().modal.AnswerFile(Path("ann.txt"));
    frm.mnuExport->trigger();
    QString exported;
    ASSERT_TRUE(ReadEncodedFile(Path("ann.txt"), exported));
    const QStringList lines = SplitCrLf(exported);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(IsPasswordHash(lines[2].mid(9)));
    EXPECT_TRUE(VerifyPassword("open sesame", lines[2].mid(9)));
    EXPECT_EQ(lines.mid(3), QStringList({"upper=95", "end"}));
}

}  // namespace export_import_test
