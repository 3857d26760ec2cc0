/*
 * Drives the player and password dialogs, and the menu commands that lead to them, against player
 * files written into a test data folder. A test puts text in the player file, queues what the
 * student will type or do in the modal windows, runs a handler or triggers a menu action, and then
 * compares the messages shown, the signed-in player in g and the bytes or decoded text of the
 * files. Answers and form handlers must be queued before the action that opens the window, because
 * that action returns only after the window has been dealt with. Looped cases share g, the fakes
 * and the files, so they clear or rewrite what the next round compares.
 */
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/modal.h"
#include "platform/settings.h"
#include "players/export_import.h"
#include "players/frm_player.h"
#include "players/passwords.h"
#include "players/player_fixture.h"
#include "support/file_size_limit.h"
#include "support/read_only_folder.h"
#include "support/settings_file.h"
#include "shell/lesson_list.h"
#include "shell/player_commands.h"
#include "shell/selection.h"

namespace player_dialog_test {

using namespace tq;
using namespace tqtest;

namespace {

// Expected once for each wrong password typed, so tests count the failed attempts by the number of
// times it is in the prompt list.
const char* const kWrong = "Wrong Password, try again.";

// A control of the lesson frame as the student sees it: shown, its colour
// and tool tip.
using Look = std::tuple<const QWidget*, bool, OleColor, QString>;

// Adds to the player fixture a dialog that is loaded but not run modally, so a test can call its
// handlers one after another and look at it in between.
struct PlayerDialogTest : PlayerTest {
    // A QPointer turns null when the dialog is deleted, so tests may look at it after deferred
    // deletes have run.
    QPointer<frmPlayer> dlg;
    // Takes a snapshot that can be compared as a whole. Visibility is asked relative to the frame,
    // so hiding the frame or the window does not change the result, and the control pointers also
    // reveal a control that was replaced.
    std::vector<Look> Looks() {
        std::vector<Look> r;
        for (const Control* c : frm.fraLesson0->findChildren<Control*>())
            r.emplace_back(c, c->isVisibleTo(frm.fraLesson0), c->ForeColor.v(), c->ToolTipText.v());
        return r;
    }
    // The dialogs have the main window as parent or take their place from it, so it is on screen
    // before a test begins.
    PlayerDialogTest() { frm.show(); }
    // Replaces dlg without closing an earlier dialog. The load is checked with EXPECT because
    // ASSERT can only be used in a function returning void.
    frmPlayer& Open() {
        dlg = new frmPlayer(&frm);
        EXPECT_TRUE(dlg->Load());
        return *dlg;
    }
    // The match regards case, since "Ann" and "ann" may both be listed. Setting the current row
    // does not stand in for the click, so its handler is called as well. The ASSERT leaves only
    // this helper on failure, and the calling test goes on.
    void Select(const QString& name) {
        const auto items = dlg->lbxNames->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_EQ(items.size(), 1);
        dlg->lbxNames->setCurrentItem(items.front());
        dlg->lbxNames_Click();
    }
    // Calls the handler directly, so it runs even while the Add button is disabled, as it is for
    // an empty name. Where the name will be accepted, the answer to the new-password dialog must
    // be queued first.
    void Add(const QString& name) {
        dlg->txtName->setText(name);
        dlg->cmdAdd_Click();
    }
    // Gives the names in row order, so comparing the result also checks the sorting.
    QStringList Names() const {
        QStringList r;
        for (int i = 0; i < dlg->lbxNames->count(); ++i) r << dlg->lbxNames->item(i)->text();
        return r;
    }
    // Ann (password "Secret") and Bob (password "bob"), and Cid without one.
    void ThreePlayers() {
        // Static, so the two hashes, which are slow to make by design, are computed once for all
        // tests. The blocks stand in the order Cid, Ann, Bob to show that the dialog sorts them
        // itself.
        static const QString text =
            "begin\r\nname=Cid\r\nupper=89\r\nlower=79\r\nend\r\n"
            "begin\r\nname=Ann\r\npassword=" + HashPassword("Secret") + "\r\nlesson2=L5S83M4Q9B\r\nend\r\n"
            "begin\r\nname=Bob\r\npassword=" + HashPassword("bob") + "\r\nend\r\n";
        WritePlayers(text);
    }
};

}  // namespace

// With no names, loading the dialog gives one note and leaves OK, Add, Delete and Report disabled:
// there is no row to act on and no name typed yet.
TEST_F(PlayerDialogTest, AnEmptyListExplainsHowToStart) {
    frmPlayer& p = Open();
    // ASSERT, because the next line would index an empty list if the note were missing.
    ASSERT_EQ(Fakes().modal.messages.size(), 1u);
    const MessageRequest& m = Fakes().modal.messages[0];
    EXPECT_EQ(m.prompt, "There are no User names in the list.\r\nCreate a new User name for a player then click the "
                        "Add button.\r\nAfterwards, You will be asked to create a new password for that User.");
    EXPECT_EQ(m.title, "New Player");
    EXPECT_EQ(IconOfStyle(m.style), vbInformation);
    EXPECT_FALSE(p.cmdOK->isEnabled());
    EXPECT_FALSE(p.cmdAdd->isEnabled());
    EXPECT_FALSE(p.cmdDelete->isEnabled());
    EXPECT_FALSE(p.cmdReport->isEnabled());
    EXPECT_EQ(p.windowTitle(), "Player");
    EXPECT_EQ(p.size(), QSize(382, 266));
}

// Follows one dialog from the first player to a sign-in, and then a second dialog that reads back
// what the first one wrote.
TEST_F(PlayerDialogTest, AddingPlayersThenSigningInWritesHashedBlocks) {
    frmPlayer& p = Open();
    // Ann: the two boxes first differ, then agree.
    Fakes().modal.OnForm("frmPassword", [](QWidget* w) {
        auto* pw = static_cast<frmPassword*>(w);
        EXPECT_TRUE(pw->txtVerify->isVisibleTo(pw));
        EXPECT_EQ(pw->lblPassword->text(), "New Password");
        // The two boxes are compared with regard to case when a password is made, so "Secret" and
        // "secret" differ here although either would sign the player in later. A mismatch empties
        // both boxes and keeps the dialog open.
        pw->txtPassword->setText("Secret");
        pw->txtVerify->setText("secret");
        pw->cmdOK_Click();
        EXPECT_FALSE(pw->IsUnloading());
        EXPECT_EQ(pw->txtPassword->text(), "");
        EXPECT_EQ(pw->txtVerify->text(), "");
        pw->txtPassword->setText("Secret");
        pw->txtVerify->setText("Secret");
        pw->cmdOK_Click();
    });
    Add("Ann");
    // The last message is taken because the first one is the note about the empty list, shown when
    // the dialog was loaded.
    EXPECT_EQ(Fakes().modal.messages.back().prompt, "Passwords don't match, please try again");
    EXPECT_EQ(Fakes().modal.messages.back().title, "Password Verification Failure");
    EXPECT_EQ(IconOfStyle(Fakes().modal.messages.back().style), vbExclamation);
    // An accepted name is cleared from the box, which disables Add again. A refused name stays in
    // the box, as the next step shows.
    EXPECT_FALSE(p.cmdAdd->isEnabled());
    EXPECT_EQ(p.txtName->text(), "");

    Add("Ann");  // listed already
    EXPECT_EQ(Fakes().modal.messages.back().prompt, "This name already exists. Please choose another.");
    EXPECT_EQ(Fakes().modal.messages.back().title, "Error");
    EXPECT_EQ(p.txtName->text(), "Ann");

    // Cancelling the new-password dialog still adds the player, only without a password line in
    // the block.
    AnswerPassword(std::nullopt);  // ann gets no password
    Add("ann");
    AnswerPassword("x");
    Add("Zoë = Ünal");
    // "Ann" and "ann" are equal without regard to case, so the exact comparison decides: "A" is 65
    // and "a" is 97, which puts "Ann" first.
    EXPECT_EQ(Names(), QStringList({"Ann", "ann", "Zoë = Ünal"}));

    // Nothing is written before OK; then the right password in another case.
    EXPECT_FALSE(QFile::exists(PlayerFilePath()));
    Select("Ann");
    AnswerPassword("SECRET");
    p.cmdOK_Click();
    EXPECT_TRUE(p.IsUnloading());
    EXPECT_EQ(g.sPlayerName, "Ann");
    // What g keeps after a sign-in is the stored hash and not the typed text, so it is checked
    // with VerifyPassword and not by comparing strings.
    EXPECT_TRUE(VerifyPassword("secret", g.sPlayerPassword));

    const QString text = ReadPlayers();
    const auto blocks = PlayerBlocks(text);
    ASSERT_EQ(blocks.size(), 3u);
    // A player without a password gets a block of five lines; a new block also starts with the
    // bounds 89 and 79.
    EXPECT_EQ(FindPlayerBlock(text, "name=ann"), Lines({"begin", "name=ann", "upper=89", "lower=79", "end"}));
    const QStringList ann = SplitCrLf(FindPlayerBlock(text, "name=Ann"));
    // Six lines, one more than for "ann", the extra one being the password. ASSERT guards the
    // indexing below.
    ASSERT_EQ(ann.size(), 6);
    EXPECT_EQ(ann[0], "begin");
    EXPECT_EQ(ann[1], "name=Ann");
    EXPECT_TRUE(ann[2].startsWith("password=$argon2id$"));
    EXPECT_EQ(ann.mid(3), QStringList({"upper=89", "lower=79", "end"}));
    // The hash follows the nine characters of "password=", hence mid(9).
    EXPECT_TRUE(VerifyPassword("Secret", ann[2].mid(9)));
    EXPECT_FALSE(VerifyPassword("Secret2", ann[2].mid(9)));

    // A save and its backup never hold the password in the clear.
    ASSERT_TRUE(SaveProgress(frm));
    QString backup;
    // The files are encoded on disk, so a search for clear text means something only in the
    // decoded text. SaveProgress has to run first, as it makes the backup copy.
    ASSERT_TRUE(ReadEncodedFile(PlayerBackupPath(), backup));
    for (const QString& t : {ReadPlayers(), backup}) {
        EXPECT_FALSE(t.contains("secret", Qt::CaseInsensitive));
        EXPECT_TRUE(t.contains("name=Zoë = Ünal\r\n"));
    }

    // The name with spaces, "=" and other letters signs in and reads back.
    g.sPlayerName.clear();
    // dlg now points to a new dialog that reads the file just written, while p still refers to the
    // first one, which is closing. The steps below therefore go through dlg.
    Open();
    Select("Zoë = Ünal");
    AnswerPassword("X");
    dlg->cmdOK_Click();
    EXPECT_EQ(g.sPlayerName, "Zoë = Ünal");
    g.nUpperBound = 75;
    ASSERT_TRUE(SaveProgress(frm));
    // Zeroed after the save, so the 75 expected below can only have come from the file.
    g.nUpperBound = 0;
    SetupLessonList(frm);
    EXPECT_EQ(g.nUpperBound, 75);
    EXPECT_EQ(frm.lblPlayerName->Caption.v(), "Zoë = Ünal");
}

// Goes through the real buttons from adding to signing in, with and without a password. The new
// name must become the selected row, or OK would sign in whoever was selected before.
TEST_F(PlayerDialogTest, APlayerJustAddedIsChosenAndOKSignsThemIn) {
    struct Case {
        QString name;
        std::optional<QString> password;  // none: the new-password dialog cancelled
        QString typedAtSignIn;
    };
    const Case cases[] = {
        {"Bea", QString("pw"), "pw"},
        {"Dan", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        g.sPlayerName.clear();
        // Rewrites the file, so the player added in the first round is not there in the second.
        ThreePlayers();
        frmPlayer& p = Open();
        // Another row is chosen first, so the selection has to move to the new name for the checks
        // to pass.
        Select("Bob");
        p.txtName->setText(c.name);
        AnswerPassword(c.password);
        // click() does nothing on a disabled button, so this also proves that typing a name
        // enabled Add. The same holds for OK below.
        p.cmdAdd->click();
        EXPECT_EQ(p.SelectedName(), c.name);
        EXPECT_TRUE(p.cmdOK->isEnabled());
        EXPECT_TRUE(p.cmdDelete->isEnabled());
        EXPECT_FALSE(p.cmdAdd->isEnabled());
        // This answers the sign-in dialog, a second dialog after the one for the new password. Dan
        // has no password, so the empty text opens his profile.
        AnswerPassword(c.typedAtSignIn);
        p.cmdOK->click();
        EXPECT_TRUE(p.IsUnloading());
        EXPECT_EQ(g.sPlayerName, c.name);
        EXPECT_FALSE(FindPlayerBlock(ReadPlayers(), "name=" + c.name).isEmpty());
    }

    // A name refused leaves the choice as it was.
    ThreePlayers();
    frmPlayer& p = Open();
    Select("Cid");
    p.txtName->setText("Ann");
    p.cmdAdd->click();
    EXPECT_EQ(Fakes().modal.messages.back().prompt, "This name already exists. Please choose another.");
    EXPECT_EQ(p.SelectedName(), "Cid");
}

// Signing in repeats the question until the password is right or the dialog is cancelled. The
// master password, which deletes any player in the next test, counts as wrong here.
TEST_F(PlayerDialogTest, SignInAsksAgainAfterAWrongPasswordAndRefusesTheMaster) {
    ThreePlayers();
    frmPlayer& p = Open();
    EXPECT_EQ(Names(), QStringList({"Ann", "Bob", "Cid"}));
    EXPECT_TRUE(p.cmdOK->isEnabled());  // the first name is selected
    EXPECT_EQ(p.SelectedName(), "Ann");
    // The three answers are used up in order: two wrong passwords, each with a message, and then a
    // cancel that ends the loop. That is why exactly two prompts are expected, and none for the
    // cancel.
    AnswerPassword("nope");
    AnswerPassword("proctor");
    AnswerPassword(std::nullopt);
    p.cmdOK_Click();
    EXPECT_EQ(Fakes().modal.Prompts(), QStringList({kWrong, kWrong}));
    EXPECT_EQ(Fakes().modal.messages[0].title, "Password Verification Failure");
    EXPECT_EQ(IconOfStyle(Fakes().modal.messages[0].style), vbExclamation);
    // A cancelled sign-in keeps the dialog open with no player.
    EXPECT_EQ(g.sPlayerName, "");
    EXPECT_FALSE(p.IsUnloading());

    // Cid has no password line: the empty password opens it.
    Select("Cid");
    AnswerPassword("");
    p.cmdOK_Click();
    EXPECT_EQ(g.sPlayerName, "Cid");
    EXPECT_EQ(g.sPlayerPassword, "");
    // A leftover answer would mean that a password was asked for less often than planned.
    EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
}

// Deleting takes the player's own password or the master one, both without regard to case. A wrong
// password asks again, and a cancel ends in the refusal message and leaves the player in the file.
TEST_F(PlayerDialogTest, DeleteNeedsThePlayersOrTheMasterPassword) {
    struct Case {
        // What is typed in the successive password dialogs; no value means that the dialog is
        // cancelled.
        std::vector<std::optional<QString>> typed;
        bool deleted;
        // The whole list of messages expected, in order. {"wrong", cancel} gives two, the wrong
        // password and then the refusal.
        QStringList prompts;
    };
    const QString refused = "You don't have sufficient permission to delete this user profile.";
    const Case cases[] = {
        {{"SECRET"}, true, {}},
        {{"PrOcToR"}, true, {}},
        {{"wrong", "secret"}, true, {kWrong}},
        {{std::nullopt}, false, {refused}},
        {{"wrong", std::nullopt}, false, {kWrong, refused}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.front().value_or("(cancel)").toStdString());
        // The complete list is compared below, so messages of the round before must be gone.
        Fakes().modal.messages.clear();
        ThreePlayers();
        frmTonquill* main = &frm;
        Open();
        Select("Ann");
        for (const auto& t : c.typed) AnswerPassword(t);
        dlg->cmdDelete_Click();
        EXPECT_EQ(Fakes().modal.Prompts(), c.prompts);
        EXPECT_EQ(g.sPlayerName, "");
        EXPECT_TRUE(dlg->IsUnloading());  // returning to the list closes the dialog
        EXPECT_FALSE(main->fraLesson0->Visible);
        const QString text = ReadPlayers();
        // FindPlayerBlock gives an empty string when there is no such block, so an empty result
        // has to go together with a deletion.
        EXPECT_EQ(FindPlayerBlock(text, "name=Ann").isEmpty(), c.deleted);
        EXPECT_FALSE(FindPlayerBlock(text, "name=Bob").isEmpty());
        tqtest::FlushDeletes();
    }
}

// Runs six actions under each of two blockers, twelve runs in all. Each must report first which
// action was not saved, then the cause, and must leave the player file byte for byte as it was.
TEST_F(PlayerDialogTest, AFailedWriteSaysWhatEachActionDidNotSave) {
    // Written before a blocker is in place, because the import case needs a file it can read while
    // nothing can be written.
    const QString danFile = QDir(Fakes().dataFolder).filePath("dan.txt");
    ASSERT_TRUE(WriteEncodedFile(danFile, "begin\r\nname=Dan\r\npassword=" + HashPassword("dan") + "\r\nend\r\n"));
    // Signs Ann in by setting g directly, since a real sign-in writes the player file and would
    // fail under the blocker. The stored hash is cut out of her block: all that follows
    // "password=", up to the end of that line. The file from ThreePlayers must exist by then.
    auto signedIn = [this] {
        g.sPlayerName = "Ann";
        g.sPlayerPassword = FindPlayerBlock(ReadPlayers(), "name=Ann").section("password=", 1).section("\r\n", 0, 0);
        SelectFrame(frm, 0);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        QString notSaved;
    };
    // The lambdas hold references to the locals above and run only inside the loop below, while
    // those are alive.
    const Case cases[] = {
        {"sign in",
         [&] {
             Open();
             Select("Ann");
             AnswerPassword("Secret");
             dlg->cmdOK_Click();
         },
         kNotSignedIn},
        {"add a player and sign in",
         [&] {
             Open();
             dlg->txtName->setText("Dan");
             // The first answer is for the new-password dialog and the second for the sign-in.
             // Adding writes nothing by itself, so the failure shows up at OK, and its message
             // covers both steps.
             AnswerPassword("dan");
             dlg->cmdAdd_Click();
             AnswerPassword("dan");
             dlg->cmdOK_Click();
         },
         kPlayerNotAddedNorSignedIn},
        {"delete a player",
         [&] {
             Open();
             Select("Bob");
             AnswerPassword("bob");
             dlg->cmdDelete_Click();
         },
         kPlayerNotDeleted},
        {"import a player",
         [&] {
             signedIn();
             Fakes().modal.AnswerFile(danFile);
             AnswerPassword("dan");
             frm.mnuImport->trigger();
         },
         kPlayerNotImported},
        {"change the password",
         [&] {
             signedIn();
             // The command asks for the current password first and for the new one after that.
             AnswerPassword("Secret");
             AnswerPassword("new");
             frm.mnuChangePassword->trigger();
         },
         kPasswordNotChanged},
        {"save progress",
         [&] {
             signedIn();
             SaveProgress(frm);
         },
         kProgressNotSaved},
    };
    // What keeps the write from happening while it is held, and what the
    // message says after what was not saved.
    struct Blocker {
        const char* what;
        // A shared_ptr<void> keeps the deleter of the type it was made from, so two unrelated
        // guard types fit one signature and are still destroyed properly.
        std::function<std::shared_ptr<void>()> hold;
        QString says;
    };
    const Blocker blockers[] = {
        {"a full disk: room for the lock, none for the player file",
         [] { return std::make_shared<FileSizeLimit>(128); },
         "\r\n" + QDir::toNativeSeparators(PlayerFilePath())},
        {"a read-only data folder",
         [] {
             auto folder = std::make_shared<ReadOnlyFolder>(Fakes().dataFolder);
             // If the folder still took writes, the run would test nothing, so the guard is asked
             // first whether it has effect.
             EXPECT_TRUE(folder->Holds());
             return folder;
         },
         " The folder below is read-only: you have no permission to write in it. Please ask whoever looks after "
         "this computer to let you write in it, then try again.\r\n" +
             QDir::toNativeSeparators(Fakes().dataFolder)},
    };
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.what);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ThreePlayers();
            const QByteArray before = Bytes(PlayerFilePath());
            Fakes().modal.messages.clear();
            {
                // The inner braces limit the blocker to the action. It is lifted before the file
                // is read back, the dialog is closed and the next round writes its players.
                const std::shared_ptr<void> held = b.hold();
                c.act();
            }
            ASSERT_FALSE(Fakes().modal.messages.empty());
            // The message is put together from three parts: the fixed opening, what the action did
            // not save, and the reason with the path.
            EXPECT_EQ(Fakes().modal.messages[0].prompt,
                      "The player file cannot be written; " + c.notSaved + "." + b.says);
            EXPECT_EQ(IconOfStyle(Fakes().modal.messages[0].style), vbCritical);
            EXPECT_EQ(Bytes(PlayerFilePath()), before);
            EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
            // Some actions open no player dialog and others may leave it open after the failure,
            // so it is closed only where there still is one.
            if (dlg) dlg->Unload();
            g.sPlayerName.clear();
            FlushDeletes();
        }
    }
}

// Rows and stored passwords have to stay matched once a row is removed. If they slipped by one,
// Bob would be checked against the password of another player.
TEST_F(PlayerDialogTest, AfterADeleteTheOtherPasswordsStillWork) {
    ThreePlayers();
    Open();
    Select("Ann");
    AnswerPassword("secret");
    dlg->cmdDelete_Click();
    EXPECT_EQ(Names(), QStringList({"Bob", "Cid"}));
    // The dialog is closing, but its rows still match names to passwords.
    Select("Bob");
    AnswerPassword("BOB");
    dlg->cmdOK_Click();
    EXPECT_EQ(g.sPlayerName, "Bob");
    // No message at all, so Bob's password was accepted at the first try.
    EXPECT_TRUE(Fakes().modal.messages.empty());
}

// The player signed in deletes themself after an exercise: nobody is signed
// in, and the window says what to do as it does at start-up: the lesson box
// reads "Choose a Player from the File Menu." under the program's name,
// nothing of the lesson or the player is left in the score bar, and Go and
// Stop take no press.
TEST_F(PlayerDialogTest, DeletingTheSignedInPlayerSaysToChooseAPlayerAgain) {
    ThreePlayers();
    Open();
    Select("Ann");
    AnswerPassword("Secret");
    dlg->cmdOK_Click();
    ASSERT_EQ(g.sPlayerName, "Ann");
    // Deletes the sign-in dialog now, so the one opened from the menu below is the only player
    // dialog left.
    FlushDeletes();
    // Open in this fixture hides the inherited one that starts a lesson, so the base class must be
    // named.
    LessonTest::Open(5, Mode::Test);
    PressStop();
    ASSERT_EQ(frm.lblUserName->Caption.v(), "Ann");

    // The menu command makes its own dialog. The handler stores it in dlg, because Select works on
    // that member.
    Fakes().modal.OnForm("frmPlayer", [this](QWidget* w) {
        dlg = static_cast<frmPlayer*>(w);
        Select("Ann");
        AnswerPassword("Secret");
        dlg->cmdDelete_Click();
    });
    frm.mnuGamePlayer->trigger();
    EXPECT_EQ(g.sPlayerName, "");
    EXPECT_TRUE(FindPlayerBlock(ReadPlayers(), "name=Ann").isEmpty());
    EXPECT_FALSE(frm.fraLesson0->Visible);
    EXPECT_FALSE(frm.lvwLesson->Visible);
    // The score bar stays in view but is emptied: no name, no level and a score of 0%.
    EXPECT_TRUE(frm.fraScore->Visible);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), AppCaption() + "\nChoose a Player from the File Menu.");
    EXPECT_EQ(frm.lblUserName->Caption.v(), "");
    EXPECT_EQ(frm.lblLevel->Caption.v(), "");
    EXPECT_EQ(frm.lblScore->Caption.v(), "0%");
    EXPECT_FALSE(frm.cmdGo->Enabled);
    EXPECT_FALSE(frm.cmdStop->Enabled);
}

// Looking at the players and cancelling is not leaving: the graded exercise
// stays with its marks, and a later Stop grades it again.
TEST_F(PlayerDialogTest, CancellingSelectPlayerKeepsTheGradedExercise) {
    // The three ways a student can back out: the Cancel button, Esc in the list and the window's
    // close button.
    const std::function<void(frmPlayer&)> ways[] = {
        [](frmPlayer& p) { QTest::mouseClick(p.cmdCancel, Qt::LeftButton); },
        [](frmPlayer& p) {
            p.show();
            QApplication::setActiveWindow(&p);
            QTest::keyClick(p.lbxNames, Qt::Key_Escape);
        },
        [](frmPlayer& p) { p.close(); },
    };
    ThreePlayers();
    g.sPlayerName = "Ann";
    // Two lessons times three ways make six runs, each with a freshly graded exercise.
    for (const int lesson : {1, 26}) {
        for (const auto& cancel : ways) {
            SCOPED_TRACE(lesson);
            LessonTest::Open(lesson, Mode::Test);
            PressStop();
            ASSERT_FALSE(frm.fExerciseOpen);
            const QString score = Score();
            // Taken after grading and compared again after the cancel, so a mark that lost its
            // colour, tool tip or visibility fails the test.
            const std::vector<Look> graded = Looks();

            // Without this flag the test would also pass if the menu command opened no dialog at
            // all.
            bool shown = false;
            Fakes().modal.OnForm("frmPlayer", [&](QWidget* w) {
                shown = true;
                auto* p = static_cast<frmPlayer*>(w);
                cancel(*p);
                EXPECT_TRUE(p->IsUnloading()) << "the dialog stays open";
            });
            frm.mnuGamePlayer->trigger();
            FlushDeletes();
            ASSERT_TRUE(shown);
            EXPECT_EQ(g.sPlayerName, "Ann");
            EXPECT_EQ(g.nLesson, lesson);
            EXPECT_TRUE(frm.fraLesson0->Visible);
            EXPECT_FALSE(frm.lvwLesson->Visible);
            EXPECT_TRUE(frm.fraScore->Visible);
            EXPECT_EQ(Score(), score);
            EXPECT_EQ(Looks(), graded);
            EXPECT_TRUE(frm.mnuGamePlayer->isEnabled());

            // A second Stop must give the same score again, which it can do only if the answers
            // and marks are still there.
            PressStop();
            EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: " + score);
            ExpectLostMarksShown();
            frm.ShowLessonListScreen();
        }
    }
}

// A master password in the settings replaces the usual one. The key is found in either case, with
// or without a section line above it, and the value runs to the end of the line: the part before
// the comma alone is refused.
TEST_F(PlayerDialogTest, TheMasterPasswordComesFromTheSettings) {
    struct Case {
        const char* settings;
        const char* typed;
        bool deleted;
    };
    const Case cases[] = {
        {"[Tutor]\r\nMASTER=Tr0ub4dor,&3\r\n", "tR0UB4DOR,&3", true},
        {"[Tutor]\r\nMASTER=Tr0ub4dor,&3\r\n", "proctor", false},
        {"[Tutor]\r\nMASTER=Tr0ub4dor,&3\r\n", "Tr0ub4dor", false},
        // Present but empty: no master password at all, the empty one included.
        {"master=\r\n", "", false},
        {"master=\r\n", "proctor", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.settings << " / " << c.typed);
        Fakes().modal.messages.clear();
        WriteSettingsFile(c.settings);
        ThreePlayers();
        Open();
        Select("Ann");
        AnswerPassword(c.typed);
        // A refused password brings the dialog up again, so a cancel has to be queued to end the
        // deletion. For an accepted one the extra answer would be left over and fail the last
        // check.
        if (!c.deleted) AnswerPassword(std::nullopt);
        dlg->cmdDelete_Click();
        EXPECT_EQ(Fakes().modal.Prompts().isEmpty(), c.deleted);
        EXPECT_EQ(FindPlayerBlock(ReadPlayers(), "name=Ann").isEmpty(), c.deleted);
        EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
        tqtest::FlushDeletes();
    }
}

// The password dialog belongs to the player dialog while that is open and to the main window
// otherwise; its position follows the same choice.
TEST_F(PlayerDialogTest, PasswordDialogPlacementAndItsCloseButton) {
    ThreePlayers();
    Open();
    dlg->move(100, 200);
    Fakes().modal.OnForm("frmPassword", [this](QWidget* w) {
        auto* pw = static_cast<frmPassword*>(w);
        EXPECT_EQ(pw->parentWidget(), dlg.data());
        // Positions are in twips, 15 to a pixel: 100 pixels are 1500 and 200 are 3000. The dialog
        // stands 300 twips, or 20 pixels, to the right of and below the corner of the player
        // dialog.
        EXPECT_DOUBLE_EQ(pw->LeftTwips, 1500 + 300);
        EXPECT_DOUBLE_EQ(pw->TopTwips, 3000 + 300);
        EXPECT_FALSE(pw->txtVerify->isVisibleTo(pw));
        EXPECT_EQ(pw->lblPassword->text(), "Password for Ann");
        // A mismatch empties the answer; the close button still cancels.
        pw->fNewPassword = true;
        pw->txtPassword->setText("a");
        pw->cmdOK_Click();
        EXPECT_EQ(g.sPasswordInput, "");
        pw->close();
    });
    g.sPlayerName = "Ann";
    // Closing must give the cancel value and not the emptied answer, since an empty text is a
    // valid password for a player without one.
    EXPECT_EQ(GetPassword(&frm), kPasswordCancel);

    // With the player dialog gone, the main window becomes the parent and the fixed position is
    // used.
    dlg->Unload();
    tqtest::FlushDeletes();
    Fakes().modal.OnForm("frmPassword", [this](QWidget* w) {
        auto* pw = static_cast<frmPassword*>(w);
        EXPECT_EQ(pw->parentWidget(), &frm);
        EXPECT_DOUBLE_EQ(pw->LeftTwips, 4890);
        EXPECT_DOUBLE_EQ(pw->TopTwips, 5910);
        pw->txtPassword->setText(" typed ");
        pw->txtVerify->setText(" typed ");
        pw->cmdOK_Click();
    });
    // The spaces around the text are part of the password and come back untrimmed.
    EXPECT_EQ(NewPassword(&frm), " typed ");
}

// A file that cannot be decoded stops the command before any dialog opens, so nobody can be added
// and then written over the old contents.
TEST_F(PlayerDialogTest, AnUndecodablePlayerFileSignsNoOneIn) {
    QFile f(PlayerFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written as raw bytes, since WriteEncodedFile would turn the text into something that can be
    // decoded.
    f.write("\"AAAA\"\r\n");
    f.close();
    const QByteArray before = Bytes(PlayerFilePath());
    g.sPlayerName = "Ann";
    mnuGamePlayer_Click(frm);
    EXPECT_TRUE(Fakes().modal.formsShown.isEmpty());
    ASSERT_EQ(Fakes().modal.messages.size(), 1u);
    EXPECT_EQ(Fakes().modal.messages[0].prompt,
              "The player file cannot be read.\r\n" + QDir::toNativeSeparators(PlayerFilePath()));
    EXPECT_EQ(IconOfStyle(Fakes().modal.messages[0].style), vbCritical);
    EXPECT_EQ(Bytes(PlayerFilePath()), before);
}

// A player file of no bytes holds no players: the dialog opens with none and
// a player added is written whole. Where the backup copy holds players, the
// student is told where they are and how to get them back, and nothing is
// written that a save would then copy over the backup.
TEST_F(PlayerDialogTest, AnEmptyPlayerFileHoldsNoPlayersUnlessItsBackupCopyDoes) {
    struct Case {
        const char* what;
        // An empty text is a backup file that exists and holds no players, which differs from
        // having no file; both let a player be added.
        std::optional<QString> backup;  // the backup copy's decoded text; none: no backup copy
        QString refusal;                // "" when a player can be added
    };
    const QString empty = "The player file is empty, but its backup copy holds ";
    const Case cases[] = {
        {"no backup copy", std::nullopt, ""},
        {"a backup copy of no players", QString(), ""},
        {"a backup copy of one player", Lines({"begin", "name=Ann", "end"}), empty + "1 player."},
        {"a backup copy of two players", Lines({"begin", "name=Ann", "end", "begin", "name=Bob", "end"}),
         empty + "2 players."},
    };
    const QString howToGetThemBack =
        " To get them back, close Tonquill and copy the backup copy over the player file. Until then no player can "
        "be added or signed in, so that nothing overwrites the backup copy.\r\nBackup copy: " +
        QDir::toNativeSeparators(PlayerBackupPath()) + "\r\nPlayer file: " + QDir::toNativeSeparators(PlayerFilePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(PlayerBackupPath());
        if (c.backup) {
            ASSERT_TRUE(WriteEncodedFile(PlayerBackupPath(), *c.backup));
        }
        const QByteArray backup = Bytes(PlayerBackupPath());
        {
            // The inner braces close the file before the program opens it, and Truncate leaves it
            // with no bytes.
            QFile f(PlayerFilePath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        Fakes().modal.messages.clear();
        Fakes().modal.formsShown.clear();
        g.sPlayerName.clear();
        if (c.refusal.isEmpty()) {
            Fakes().modal.OnForm("frmPlayer", [](QWidget* w) {
                auto* p = static_cast<frmPlayer*>(w);
                EXPECT_EQ(p->lbxNames->count(), 0);
                p->txtName->setText("Dan");
                AnswerPassword("dan");
                p->cmdAdd_Click();
                AnswerPassword("dan");
                p->cmdOK_Click();
            });
            mnuGamePlayer_Click(frm);
            ASSERT_EQ(Fakes().modal.messages.size(), 1u);
            EXPECT_EQ(Fakes().modal.messages[0].title, "New Player");
            EXPECT_EQ(g.sPlayerName, "Dan");
            const QString text = ReadPlayers();
            ASSERT_EQ(PlayerBlocks(text).size(), 1u);
            EXPECT_EQ(PlayerBlocks(text)[0].name, "Dan");
        } else {
            // Selecting a player, saving progress and importing must each stop with the same
            // message, which makes the three prompts expected below.
            mnuGamePlayer_Click(frm);  // as at start-up
            g.sPlayerName = "Ann";     // signed in before the file was emptied
            EXPECT_FALSE(SaveProgress(frm));
            mnuImport_Click(frm);
            EXPECT_TRUE(Fakes().modal.formsShown.isEmpty());
            EXPECT_EQ(Fakes().modal.Prompts(), QStringList(3, c.refusal + howToGetThemBack));
            for (const MessageRequest& m : Fakes().modal.messages) EXPECT_EQ(IconOfStyle(m.style), vbCritical);
            EXPECT_TRUE(QFileInfo(PlayerFilePath()).isFile());
            EXPECT_EQ(Bytes(PlayerFilePath()), QByteArray());
        }
        // Holds for both outcomes: signing in the new player writes the player file but leaves the
        // backup copy alone.
        EXPECT_EQ(Bytes(PlayerBackupPath()), backup);
        EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
        FlushDeletes();
    }
}

// Covers the way from the toolbar button through the sign-in to the lesson list, filled with the
// figures of the chosen player.
TEST_F(PlayerDialogTest, SelectPlayerShowsTheChosenPlayersList) {
    ThreePlayers();
    Fakes().modal.OnForm("frmPlayer", [](QWidget* w) {
        auto* p = static_cast<frmPlayer*>(w);
        EXPECT_EQ(p->parentWidget(), MainWindow());
        AnswerPassword("secret");
        p->cmdOK_Click();
    });
    // The toolbar button first closes a player dialog left open.
    QPointer<frmPlayer> stale = new frmPlayer(&frm);
    frm.ToolbarButton[1]->trigger();
    // The old dialog may be deleted already or only be waiting for it, and the QPointer makes both
    // cases testable.
    EXPECT_TRUE(stale.isNull() || stale->IsUnloading());
    EXPECT_EQ(g.sPlayerName, "Ann");
    EXPECT_EQ(g.nLesson, 0);
    EXPECT_TRUE(frm.fraLesson0->Visible);
    EXPECT_TRUE(frm.lvwLesson->Visible);
    EXPECT_FALSE(frm.fraScore->Visible);
    // The second row is lesson 2. Ann's line for it starts with L5, and the level shown is one
    // less, 4.
    EXPECT_EQ(frm.lvwLesson->get()->topLevelItem(1)->text(2), "4");
    EXPECT_TRUE(frm.mnuExport->isEnabled());
    EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
}

// No name here may reach the password dialog. The last one consists of spaces and a carriage
// return, and it is refused and not dropped as blank, so the line break has to be looked for
// first.
TEST_F(PlayerDialogTest, BlankNamesAddNobodySilentlyNamesWithLineBreaksAreRefused) {
    struct Case {
        QString name;
        QStringList prompts;  // no password dialog is expected in any case
    };
    const QString lineBreaks = "A player name must stay on one line: it cannot contain line breaks or line and "
                               "paragraph separators. This name contains ";
    const QString cr = lineBreaks + "a carriage return (U+000D).";
    const Case cases[] = {
        {" ", {}},
        {"     ", {}},
        {"Ann\r\nBob", {cr}},
        {"Ann\n", {lineBreaks + "a line feed (U+000A)."}},
        {"  \r  ", {cr}},
    };
    frmPlayer& p = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Fakes().modal.messages.clear();
        Add(c.name);
        EXPECT_EQ(Fakes().modal.Prompts(), c.prompts);
        EXPECT_TRUE(Names().isEmpty());
        // A blank name is taken away; a refused one stays to be put right.
        EXPECT_EQ(p.txtName->text(), c.prompts.isEmpty() ? QString() : c.name);
        // Add is enabled just while there is text in the box, so it goes off with a blank name
        // taken away and stays on with a refused one.
        EXPECT_EQ(p.cmdAdd->isEnabled(), !c.prompts.isEmpty());
    }
    EXPECT_TRUE(Fakes().modal.formsShown.isEmpty());
    p.cmdCancel_Click();
    EXPECT_FALSE(QFile::exists(PlayerFilePath()));
}

// Three runs: Esc in the password box of a sign-in, and in either box of a new password. The
// second box is hidden at a sign-in, so that pair is skipped.
TEST_F(PlayerDialogTest, EscInThePasswordDialogIsCancel) {
    for (bool newPassword : {false, true}) {
        for (bool inVerify : {false, true}) {
            if (inVerify && !newPassword) continue;
            SCOPED_TRACE(testing::Message() << "new " << newPassword << " verify box " << inVerify);
            QPointer<frmPassword> seen;
            Fakes().modal.OnForm("frmPassword", [&](QWidget* w) {
                auto* pw = static_cast<frmPassword*>(w);
                seen = pw;
                // Both boxes hold the same text, so OK would have succeeded; the cancel value can
                // only come from Esc.
                pw->txtPassword->setText("typed");
                pw->txtVerify->setText("typed");
                QTest::keyClick(inVerify ? pw->txtVerify : pw->txtPassword, Qt::Key_Escape);
                EXPECT_TRUE(pw->IsUnloading());
            });
            g.sPlayerName = "Ann";
            EXPECT_EQ(newPassword ? NewPassword(&frm) : GetPassword(&frm), kPasswordCancel);
            EXPECT_TRUE(seen.isNull() || seen->IsUnloading());
        }
    }
}

// On the program's own message box: at the first start the note that there
// are no players stands over the main window, wherever that window is.
TEST_F(PlayerDialogTest, TheFirstStartNoteStandsOverTheMainWindow) {
    // The main window fills the lower right quarter of the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // On a free area of 1920 by 1080 from 0,0, the centre is 959,539 and the window gets a size of
    // 960 by 540 from there.
    frm.setGeometry(QRect(screen.center(), screen.size() / 2));
    SetModalBackend(nullptr);
    QPoint centre;
    // Without the fake back end a real message box blocks inside Open. The timer is set beforehand
    // and fires in the box's own event loop, where it notes the position and presses OK so that
    // Open can return.
    QTimer::singleShot(0, [&centre] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a box the point stays at 0,0, outside the main window, and the check at the end
        // fails.
        if (!box) return;
        centre = box->frameGeometry().center();
        box->button(QMessageBox::Ok)->click();
    });
    Open();
    EXPECT_TRUE(frm.frameGeometry().contains(centre)) << centre.x() << "," << centre.y();
}

}  // namespace player_dialog_test
