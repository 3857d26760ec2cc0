/*
 * Drives the term-matching lessons 96 to 98 through the main window's own handlers and checks the
 * layout, the marks and the saved result. A test opens a lesson, finds the tile for each
 * definition through the glossary rows in the global g, drags tiles onto answer lines and presses
 * Stop. The window, g, the player file and the queued message answers are shared state, so the
 * player block or a replacement glossary is set up before the lesson opens.
 */
#include <QSet>
#include <gtest/gtest.h>

#include "canvas/label_tiles.h"
#include "common/colors.h"
#include "common/state.h"
#include "lessons/notation/define_terms.h"
#include "shell/exercise_cycle.h"
#include "shell/frm_tonquill.h"
#include "shell/selection.h"
#include "shell/startup.h"
#include "players/player_file.h"
#include "support/fakes.h"
#include "theory/data_files.h"

using namespace tq;

namespace {

struct DefineTermsTest : testing::Test {
    frmTonquill frm;
    DefineTermsTest() {
        InitializeMainWindow(frm);
        LoadMainWindow(frm);
        // The same name heads the player blocks that tests write to the player file.
        g.sPlayerName = "Ann";
    }
    tqtest::FakeModal& modal() { return tqtest::Fakes().modal; }

    void Open(int lesson, bool practice) {
        frm.mnuPracticeMode->setChecked(practice);
        // Test mode asks before it starts, so the Yes must be queued before SelectFrame; practice
        // asks nothing.
        if (!practice) modal().AnswerMessage(vbYes);
        // The counter runs one ahead of the exercise shown: 2 is exercise 1.
        frm.nExerciseCounter = 2;
        SelectFrame(frm, lesson);
    }

    // The term tile whose caption is the term of definition i.
    int TermFor(int i) {
        const QString definition = frm.lblAs(i).Caption;
        // Rows may share a definition, so the search goes on when a matching row's term is on no
        // tile.
        for (const auto& row : g.TermDefinitions)
            if (row[2] == definition)
                for (int t = 1; t <= 10; ++t)
                    if (frm.lblMusic(t).Caption.v() == row[1]) return t;
        return 0;
    }

    // Drags a tile with the mouse handlers: press near its corner, move the
    // pointer to a point of the lesson frame, release there.
    void Drag(int tile, double toX, double toY) {
        Label& t = frm.lblMusic(tile);
        lblMusic_MouseDown(frm, tile, 20, 20);
        // The handlers take points relative to the tile: from Left 11300 to 1200, x is -10100.
        const double x = toX - t.Left, y = toY - t.Top;
        lblMusic_MouseMove(frm, tile, x, y);
        // The move may have shifted the tile, so the offset is worked out again from its present
        // corner.
        lblMusic_MouseUp(frm, tile, toX - t.Left, toY - t.Top);
    }

    // Drops every term on the answer line of its definition.
    void AnswerAll() {
        for (int i = 1; i <= 10; ++i) {
            const int t = TermFor(i);
            // A failed ASSERT leaves only this helper; the calling test runs on.
            ASSERT_GT(t, 0) << i;
            // Definition 1 gets its drop at y 350, above its line at 800; rows lie 550 apart.
            Drag(t, 1200, 550.0 * i - 200);
        }
    }
};

}  // namespace

TEST_F(DefineTermsTest, TheExerciseShowsTenDifferentPairsFromTheLessonsRows) {
    Open(96, true);
    QSet<QString> definitions, terms;
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(frm.lblAs.IsLoaded(i) && frm.lblMusic.IsLoaded(i) && frm.LineBase.IsLoaded(i));
        definitions.insert(frm.lblAs(i).Caption);
        terms.insert(frm.lblMusic(i).Caption);
        EXPECT_DOUBLE_EQ(frm.lblAs(i).Top, 550.0 * i - 50);
        EXPECT_DOUBLE_EQ(frm.lblMusic(i).Left, 11300);
        EXPECT_DOUBLE_EQ(frm.lblMusic(i).Height, 285);
        EXPECT_DOUBLE_EQ(frm.LineBase(i).Y1, 550.0 * i + 250);
        // Lesson 96 asks only the first 35 terms of the glossary.
        bool early = false;
        for (size_t r = 1; r <= 35; ++r) early = early || g.TermDefinitions[r][1] == frm.lblMusic(i).Caption.v();
        EXPECT_TRUE(early) << frm.lblMusic(i).Caption.v().toStdString();
    }
    // Sets drop repeats, so a size of ten proves that no caption came twice.
    EXPECT_EQ(definitions.size(), 10);
    EXPECT_EQ(terms.size(), 10);
    EXPECT_FALSE(frm.lblAs.IsLoaded(11));
    EXPECT_TRUE(frm.fExerciseOpen);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "Tonquill 1.0\nChoose a Player from the File Menu.");
}

TEST_F(DefineTermsTest, AllTermsOnTheirLinesScoreFullMarksInTestMode) {
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), "begin\r\nname=Ann\r\nend\r\n"));
    Open(97, false);
    EXPECT_EQ(modal().messages.back().prompt, "Starting lesson 97 exercise 1");
    AnswerAll();
    cmdStop_Click(frm);
    EXPECT_EQ(frm.lblScore->Caption.v(), "100%");
    for (int t = 1; t <= 10; ++t) {
        EXPECT_EQ(frm.lblMusic(t).ForeColor, vbBlack);
        EXPECT_TRUE(frm.lblMusic(t).ToolTipText.v().isEmpty());
    }
    EXPECT_EQ(frm.nExerciseCounter, 3);  // on to exercise 2
    EXPECT_EQ(g.LessonAttempts[97], 1);
    QString saved;
    ASSERT_TRUE(ReadEncodedFile(PlayerFilePath(), saved));
    // The line breaks on both sides make this match a whole line of the block.
    EXPECT_TRUE(saved.contains("\r\nlesson97=L3S100M1Q1\r\n")) << saved.toStdString();
}

TEST_F(DefineTermsTest, UnmovedTermsAreAllWrong) {
    Open(98, false);
    cmdStop_Click(frm);
    EXPECT_EQ(frm.lblScore->Caption.v(), "0%");
    for (int t = 1; t <= 10; ++t) {
        EXPECT_EQ(frm.lblMusic(t).ForeColor, ErrorColor);
        EXPECT_EQ(frm.lblMusic(t).ToolTipText.v(), "Incorrect Definition.");
    }
    // A second Stop after answering changes only the tool tip.
    AnswerAll();
    cmdStop_Click(frm);
    EXPECT_EQ(frm.lblScore->Caption.v(), "0%");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
    // The first Stop fixed the score at 0%, so even a corrected answer does not move on to the
    // next exercise.
    EXPECT_EQ(frm.nExerciseCounter, 2);
}

TEST_F(DefineTermsTest, ATermOnAnotherDefinitionsLineIsWrongAndPracticeSavesNothing) {
    const QString block = "begin\r\nname=Ann\r\nend\r\n";
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), block));
    Open(96, true);
    AnswerAll();
    // Tiles are found by caption, not place, so this still works after AnswerAll has moved them.
    const int first = TermFor(1), second = TermFor(2);
    Drag(first, 1200, 550.0 * 2 - 200);
    // Swapping two tiles spoils both: eight of ten remain right, hence 80%.
    Drag(second, 1200, 550.0 * 1 - 200);
    cmdStop_Click(frm);
    EXPECT_EQ(frm.lblScore->Caption.v(), "80%");
    EXPECT_EQ(frm.lblMusic(first).ToolTipText.v(), "Incorrect Definition.");
    EXPECT_EQ(frm.lblMusic(second).ForeColor, ErrorColor);
    QString after;
    ASSERT_TRUE(ReadEncodedFile(PlayerFilePath(), after));
    EXPECT_EQ(after, block);
}

TEST_F(DefineTermsTest, AGlossaryTooSmallOpensNoExercise) {
    // With the rows added below there are fourteen definitions but only three different terms (a,
    // b, same), too few for ten distinct pairs.
    g.TermDefinitions = {{}, {"", "a", "x"}, {"", "b", "x"}, {"", "a", "y"}};
    for (int i = 0; i < 12; ++i) g.TermDefinitions.push_back({"", "same", QString("def %1").arg(i)});
    Open(96, true);
    EXPECT_FALSE(frm.fExerciseOpen);
    EXPECT_FALSE(frm.lblAs.IsLoaded(1));
    ASSERT_EQ(modal().messages.size(), 1u);
    EXPECT_EQ(modal().messages[0].title, "Define each term");
}
