/*
 * Drives the main window's menus, buttons and tile handlers through lesson 96 and checks what
 * Restart does to the player file, its backup, the list row and the prompts. Play writes a chosen
 * progress line, starts the lesson, optionally restarts it, answers the exercise and returns to
 * the list, handing back an Outcome to compare. The helpers share the global g and the fake modal,
 * whose answers must be queued before the action that asks. The last test works without Play
 * because it looks at the window while the exercise is still open.
 */
#include <QFile>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include "canvas/label_tiles.h"
#include "common/state.h"
#include "platform/random.h"
#include "players/player_file.h"
#include "shell/frm_tonquill.h"
#include "shell/startup.h"
#include "support/fakes.h"
#include "theory/data_files.h"

namespace restart_test {

using namespace tq;

namespace {

// Lesson 96 played through the menus and buttons, in test mode, by a player
// whose file holds a stored progress line for it.
struct RestartTest : testing::Test {
    tqtest::FakeModal& modal() { return tqtest::Fakes().modal; }

    static QString FileWith(const QString& progress) {
        return "begin\r\nname=Ann\r\nupper=90\r\nlower=80\r\n" + progress + "\r\nend\r\n";
    }

    static QString ReadPlayers() {
        QString text;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ReadEncodedFile(PlayerFilePath(), text));
        return text;
    }

    static QStringList RowOf(const frmTonquill& frm, int lesson) {
        QTreeWidget* list = frm.lvwLesson->get();
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QTreeWidgetItem* item = list->topLevelItem(r);
            // The dot keeps lesson 9 from matching the row of lesson 96. Without a matching row
            // the result is an empty list.
            if (item->text(0).startsWith(QString::number(lesson) + ".")) {
                QStringList cells;
                for (int c = 0; c < list->columnCount(); ++c) cells << item->text(c);
                return cells;
            }
        }
        return {};
    }

    // Signs Ann in, selects lesson 96 on the list and presses Start.
    static void StartLesson96(frmTonquill& frm) {
        // The name has to be set before New Lesson is triggered, or the list would not be built
        // with Ann's progress.
        g.sPlayerName = "Ann";
        frm.mnuPracticeMode->setChecked(false);
        frm.mnuGameNewLesson->trigger();  // the list with Ann's progress
        QTreeWidget* list = frm.lvwLesson->get();
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            list->topLevelItem(r)->setSelected(list->topLevelItem(r)->text(0).startsWith("96."));
        tqtest::Fakes().modal.AnswerMessage(vbYes);  // "The Practice Mode is deactivated. Continue anyway?"
        (*frm.cmdStart)->click();
    }

    // Drops every term on the answer line of its definition with the mouse
    // handlers of the tiles.
    static void AnswerAll(frmTonquill& frm) {
        for (int i = 1; i <= 10; ++i) {
            // Zero means no tile found, as tiles count from 1. The term is looked up through its
            // definition, so this works for whichever exercise is on display.
            int tile = 0;
            for (const auto& row : g.TermDefinitions)
                if (row[2] == frm.lblAs(i).Caption.v())
                    for (int t = 1; t <= 10; ++t)
                        if (frm.lblMusic(t).Caption.v() == row[1]) tile = t;
            ASSERT_GT(tile, 0) << i;
            Label& t = frm.lblMusic(tile);
            const double toX = 1200, toY = 550.0 * i - 200;
            lblMusic_MouseDown(frm, tile, 20, 20);
            // The handlers take coordinates relative to the tile, so the target is converted with
            // its current Left and Top, and again for the release because t refers to the live
            // label.
            lblMusic_MouseMove(frm, tile, toX - t.Left, toY - t.Top);
            lblMusic_MouseUp(frm, tile, toX - t.Left, toY - t.Top);
        }
    }

    struct Outcome {
        QString file;
        QString backup;
        QStringList row;
        QStringList prompts;
    };

    // Plays one exercise of lesson 96 from the stored line, answering
    // `restart` to Restart's two questions first (none: Restart not pressed),
    // then returns to the list.
    Outcome Play(const QString& stored, std::vector<int> restart) {
        g = Shared{};
        // The fixed seed gives runs the same random sequence, so that a declined restart can be
        // compared with a plain run.
        Randomize(7u);
        modal().messages.clear();
        EXPECT_TRUE(WriteEncodedFile(PlayerFilePath(), FileWith(stored)));
        // With the old backup gone, the read at the end succeeds only if this run wrote a new one.
        QFile::remove(PlayerBackupPath());
        frmTonquill frm;
        InitializeMainWindow(frm);
        LoadMainWindow(frm);
        StartLesson96(frm);
        EXPECT_EQ(modal().messages.back().prompt, "Starting lesson 96 exercise 5");
        for (int answer : restart) modal().AnswerMessage(answer);
        if (!restart.empty()) frm.mnuGameRestart->trigger();
        AnswerAll(frm);
        (*frm.cmdStop)->click();
        frm.mnuGameNewLesson->trigger();
        QString backup;
        EXPECT_TRUE(ReadEncodedFile(PlayerBackupPath(), backup));
        EXPECT_TRUE(modal().AllAnswersUsed());
        return {ReadPlayers(), backup, RowOf(frm, 96), modal().Prompts()};
    }
};

}  // namespace

TEST_F(RestartTest, NoToTheTestModeQuestionKeepsTheStoredProgressAndTheExerciseShown) {
    // Stored L6 starts exercise 5, so L7 stands for exercise 6. The score is (7 * 55 + 100) / 8 =
    // 60.625, stored as 61.
    const Outcome plain = Play("lesson96=L6S55M5Q7", {});
    // Exercise 5 of 8 graded at 100%: the eighth attempt, the average of
    // seven 55s and one 100, on to exercise 6.
    EXPECT_TRUE(plain.file.contains("\r\nlesson96=L7S61M5Q8\r\n")) << plain.file.toStdString();

    const Outcome declined = Play("lesson96=L6S55M5Q7", {vbYes, vbNo});
    // The first two prompts come from Start: the practice mode question and the exercise 5
    // announcement.
    EXPECT_EQ(declined.prompts.mid(2, 2),
              (QStringList{"Are you sure you want to restart this lesson from the beginning?",
                           "The Practice Mode is deactivated. Continue anyway?"}));
    EXPECT_EQ(declined.file, plain.file);
    EXPECT_EQ(declined.backup, plain.backup);
    EXPECT_EQ(declined.row, plain.row);
}

TEST_F(RestartTest, YesToBothQuestionsStartsTheLessonAgainWithFreshFigures) {
    const Outcome restarted = Play("lesson96=L6S55M5Q7", {vbYes, vbYes});
    EXPECT_EQ(restarted.prompts.mid(2, 3),
              (QStringList{"Are you sure you want to restart this lesson from the beginning?",
                           "The Practice Mode is deactivated. Continue anyway?", "Starting lesson 96 exercise 1"}));
    EXPECT_TRUE(restarted.file.contains("\r\nlesson96=L3S100M1Q1\r\n")) << restarted.file.toStdString();
    // Exercise 2 is next, one of eight is done (12.5%, shown as 12%), and the single attempt
    // scored 100%.
    EXPECT_EQ(restarted.row.mid(2), (QStringList{"2", "12%", "100%", "1"}));
}

TEST_F(RestartTest, NoLeavesAMalformedProgressLineByteForByte) {
    const QString stored = FileWith("lesson96=L6S5x5M5Q7junk");
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), stored));
    QFile file(PlayerFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Raw bytes are compared because decoded text alone could hide a rewrite of the file.
    const QByteArray before = file.readAll();
    file.close();

    frmTonquill frm;
    InitializeMainWindow(frm);
    LoadMainWindow(frm);
    StartLesson96(frm);
    const int counter = frm.nExerciseCounter;
    modal().AnswerMessage(vbYes);
    modal().AnswerMessage(vbNo);
    frm.mnuGameRestart->trigger();
    EXPECT_EQ(g.nLesson, 96);
    EXPECT_TRUE(frm.fExerciseOpen);
    EXPECT_TRUE(frm.Timer1.isActive());
    EXPECT_EQ(frm.nExerciseCounter, counter);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(ReadPlayers(), stored);
}

}  // namespace restart_test
