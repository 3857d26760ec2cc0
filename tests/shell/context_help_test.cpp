/*
 * Checks which topic the main window asks help for when its help buttons, contents menu item or F1
 * key are used. The fixture fills the lesson list with five rows, a test selects one or none, and
 * the fake help records the topic numbers requested. HelpContextID and nListIndex carry over from
 * step to step, so the order of steps within a test matters.
 */
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

#include "common/state.h"
#include "lesson_table/lesson_catalogue.h"
#include "shell/context_help.h"
#include "shell/frm_tonquill.h"
#include "shell/startup.h"
#include "support/lesson_fixture.h"

namespace context_help_test {

using namespace tq;

namespace {

struct ContextHelpTest : tqtest::LessonTest {
    ContextHelpTest() {
        // The Intermediate rows of the Scales lessons, as the filtered list
        // shows them: lesson 12 is the second row.
        frm.lvwLesson->get()->clear();
        for (int lesson : {11, 12, 14, 15, 16})
            new QTreeWidgetItem(frm.lvwLesson->get(), QStringList{LessonInfoOf(lesson).title});
    }
    // Matches the number together with its dot, so 1 would not pick the row of lesson 11. A lesson
    // that is not listed leaves nothing selected.
    void SelectLesson(int lesson) {
        QTreeWidget* list = frm.lvwLesson->get();
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0).startsWith(QString::number(lesson) + "."))
                list->topLevelItem(i)->setSelected(true);
    }
    std::vector<int>& Topics() { return tqtest::Fakes().help.topics; }
};

}  // namespace

TEST_F(ContextHelpTest, HelpButtonsOpenTheSelectedLessonOrTheContents) {
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(frm.cmdHelp->get()),
                                    static_cast<QAbstractButton*>(frm.cmdHelp2->get())}) {
        SCOPED_TRACE(button->parentWidget()->objectName().toStdString());
        Topics().clear();
        // The first button's round ends at 5, so this puts the position back on a row other than
        // lesson 12's, which is 2 counting from 1.
        frm.nListIndex = 1;
        SelectLesson(12);
        button->click();
        EXPECT_EQ(Topics(), std::vector<int>{12});
        EXPECT_EQ(frm.HelpContextID, 12);
        EXPECT_EQ(frm.nListIndex, 2);

        SelectLesson(16);
        button->click();
        EXPECT_EQ(Topics().back(), 16);
        EXPECT_EQ(frm.nListIndex, 5);

        // No selection: the contents, and the list position stays.
        frm.lvwLesson->get()->clearSelection();
        button->click();
        EXPECT_EQ(Topics().back(), 0);
        EXPECT_EQ(frm.HelpContextID, 0);
        EXPECT_EQ(frm.nListIndex, 5);
    }
}

TEST_F(ContextHelpTest, HelpContentsAndF1) {
    SelectLesson(12);
    frm.HelpContextID = 12;
    frm.mnuHelpContent->trigger();
    EXPECT_EQ(Topics(), std::vector<int>{0});
    EXPECT_EQ(frm.HelpContextID, 0);

    // F1 opens help at whatever context the window holds.
    frm.HelpContextID = 37;
    auto* f1 = frm.findChild<QShortcut*>("F1");
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->key(), QKeySequence(Qt::Key_F1));
    frm.show();
    // The shortcut needs an active window, so the key press waits for activation.
    QApplication::setActiveWindow(&frm);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm, 60000));
    QTest::keyClick(&frm, Qt::Key_F1);
    EXPECT_EQ(Topics().back(), 37);
    // One topic from the menu and one from F1; a key press handled twice would make three.
    EXPECT_EQ(Topics().size(), 2u);
}

}  // namespace context_help_test
