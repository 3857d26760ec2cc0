#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "common/state.h"
#include "shell/frm_tonquill.h"
#include "shell/menus.h"
#include "shell/startup.h"
#include "support/lesson_fixture.h"

namespace menus_test {

using namespace tq;

namespace {

struct MenuTest : tqtest::LessonTest {
    // Puts the window into one of the four states and updates the menus.
    void Enter(const QString& player, bool exerciseOpen, int lesson) {
        g.sPlayerName = player;
        frm.fExerciseOpen = exerciseOpen;
        g.nLesson = lesson;
        UpdateMenu(frm);
    }
};

// The entries of the state table, in its column order.
struct Entries {
    bool game, fileSave, gamePlayer, exportPlayer, importPlayer, option, changePassword, viewReport;
};

// A hidden action never reports itself enabled; the state it would show
// with is read by showing it for a moment.
bool EnabledWhenShown(QAction* a) {
    if (a->isVisible()) return a->isEnabled();
    a->setVisible(true);
    const bool enabled = a->isEnabled();
    a->setVisible(false);
    return enabled;
}

Entries Read(const frmTonquill& f) {
    return {f.mnuGame->isEnabled(),       EnabledWhenShown(f.mnuFileSave), f.mnuGamePlayer->isEnabled(),
            f.mnuExport->isEnabled(),     f.mnuImport->isEnabled(),   f.mnuOption->isEnabled(),
            f.mnuChangePassword->isEnabled(), f.mnuViewReport->isEnabled()};
}

void ExpectEntries(const Entries& want, const frmTonquill& f) {
    const Entries got = Read(f);
    EXPECT_EQ(got.game, want.game) << "mnuGame";
    EXPECT_EQ(got.fileSave, want.fileSave) << "mnuFileSave";
    EXPECT_EQ(got.gamePlayer, want.gamePlayer) << "mnuGamePlayer";
    EXPECT_EQ(got.exportPlayer, want.exportPlayer) << "mnuExport";
    EXPECT_EQ(got.importPlayer, want.importPlayer) << "mnuImport";
    EXPECT_EQ(got.option, want.option) << "mnuOption";
    EXPECT_EQ(got.changePassword, want.changePassword) << "mnuChangePassword";
    EXPECT_EQ(got.viewReport, want.viewReport) << "mnuViewReport";
    // The toolbar follows Select Player, the Lesson menu, Options and Report.
    EXPECT_EQ(f.ToolbarButton[1]->isEnabled(), want.gamePlayer) << "toolbar User";
    EXPECT_EQ(f.ToolbarButton[2]->isEnabled(), want.game) << "toolbar New";
    EXPECT_EQ(f.ToolbarButton[4]->isEnabled(), want.option) << "toolbar Practice";
    EXPECT_EQ(f.ToolbarButton[6]->isEnabled(), want.viewReport) << "toolbar Report";
}

}  // namespace

TEST_F(MenuTest, EachStateEnablesItsEntriesAndToolbarButtons) {
    struct Case {
        const char* state;
        const char* player;
        bool exerciseOpen;
        int lesson;
        Entries want;
    };
    // The first matching state decides: no player beats an open exercise,
    // which beats being inside a lesson.
    const Case cases[] = {
        {"no player", "", false, 0, {false, false, true, false, true, false, false, false}},
        {"no player in a lesson", "", true, 12, {false, false, true, false, true, false, false, false}},
        {"exercise open", "Ann", true, 12, {true, false, false, false, false, false, false, false}},
        {"exercise open on the list", "Ann", true, 0, {true, false, false, false, false, false, false, false}},
        {"lesson list", "Ann", false, 0, {false, true, true, true, true, true, true, true}},
        // Report stays as the lesson list left it (on).
        {"in a lesson", "Ann", false, 12, {true, true, true, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Enter(c.player, c.exerciseOpen, c.lesson);
        ExpectEntries(c.want, frm);
        // Entries outside the table are never disabled here.
        for (QAction* a : {frm.mnuView, frm.mnuConfig, frm.mnuHelp, frm.mnuFileExit, frm.mnuHelpContent, frm.mnuAbout})
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }
}

TEST_F(MenuTest, NoPlayerHidesTheLessonFrame) {
    frm.fraLesson0->Visible = true;
    Enter("Ann", false, 0);
    EXPECT_TRUE(frm.fraLesson0->Visible);
    Enter("", false, 0);
    EXPECT_FALSE(frm.fraLesson0->Visible);
}

TEST_F(MenuTest, ReportKeepsItsStateInsideALessonAfterGrading) {
    // Into a lesson from the list: Report stays on.
    Enter("Ann", false, 0);
    Enter("Ann", false, 12);
    EXPECT_TRUE(frm.mnuViewReport->isEnabled());
    EXPECT_TRUE(frm.ToolbarButton[6]->isEnabled());
    // An exercise opens, then its grading closes it: Report stays off.
    Enter("Ann", true, 12);
    Enter("Ann", false, 12);
    EXPECT_FALSE(frm.mnuViewReport->isEnabled());
    EXPECT_FALSE(frm.ToolbarButton[6]->isEnabled());
    EXPECT_TRUE(frm.mnuGame->isEnabled());
    // Back on the list it is on again.
    Enter("Ann", false, 0);
    EXPECT_TRUE(frm.mnuViewReport->isEnabled());
}

TEST_F(MenuTest, MenuBarHoldsEveryEntryWithItsCaption) {
    // One line per entry: name, caption, and "hidden" for an entry that is not
    // shown; "-" is a separator.
    const QStringList want = {
        "mnuFile &File",
        "  mnuGamePlayer Select &Player...",
        "  mnuChangePassword &Change Password...",
        "  -",
        "  mnuExport &Export Player...",
        "  mnuImport &Import Player...",
        "  - hidden",
        "  mnuFileSave &Save hidden",
        "  -",
        "  mnuFileExit &Exit",
        "mnuView &View",
        "  mnuViewToolBar &ToolBar hidden",
        "  mnuViewAccidentals &Accidentals",
        "  mnuViewCadence Ca&dence",
        "  mnuViewClefNames &Clef Names",
        "  mnuViewIntervals &Intervals",
        "  mnuInversion In&version",
        "  mnuViewLetterNames &Letter Names",
        "  mnuViewMisc &Miscellaneous",
        "  mnuViewNoteSymbols &Note Symbols",
        "  mnuViewRests &Rest Symbols",
        "  mnuViewRomanNumbers R&oman Numbers",
        "  mnuViewTechNames &Technical Names",
        "  mnuViewTime Time &Signature",
        "  -",
        "  mnuViewReport Re&port",
        "mnuGame &Lesson",
        "  mnuGameNewLesson &New Lesson",
        "  mnuGameRestart &Restart Lesson",
        "mnuOption &Options",
        "  mnuBounds &Score Settings...",
        "  mnuPracticeMode &Practice Mode",
        "  -",
        "  mnuTerms &Interval Terminology",
        "    mnuIntervalTerm +, -, x, o",
        "    mnuIntervalTerm M, m, A, d",
        "    mnuIntervalTerm maj, min, aug, dim",
        "mnuConfig &Configure",
        "  mnuConfigNetwork &Network...",
        "  mnuConfigReport Customize &Report...",
        "mnuHelp &Help",
        "  mnuHelpContent &Help Contents...",
        "  -",
        "  mnuAbout &About...",
    };
    QStringList got;
    std::function<void(const QList<QAction*>&, const QString&)> walk = [&](const QList<QAction*>& actions,
                                                                         const QString& indent) {
        for (QAction* a : actions) {
            QString line = indent + (a->isSeparator() ? QStringLiteral("-") : a->objectName() + " " + a->text());
            if (!a->isVisible()) line += " hidden";
            got << line;
            if (a->menu()) walk(a->menu()->actions(), indent + "  ");
        }
    };
    walk(frm.menuBar()->actions(), QString());
    EXPECT_EQ(got, want);
    // The palette entries carry check marks, and so do practice mode and the
    // terminologies (exactly one of them).
    EXPECT_TRUE(frm.mnuViewTime->isCheckable());
    EXPECT_TRUE(frm.mnuPracticeMode->isCheckable());
    EXPECT_TRUE(frm.mnuIntervalTerm[1]->isChecked());
    EXPECT_FALSE(frm.mnuIntervalTerm[2]->isChecked());
    EXPECT_FALSE(frm.mnuIntervalTerm[3]->isChecked());
}

TEST_F(MenuTest, ToolbarHasFourButtonsWithKeysAndToolTips) {
    QStringList got;
    for (QAction* a : frm.Toolbar->actions())
        got << (a->isSeparator() ? QStringLiteral("-") : a->data().toString() + " " + a->toolTip());
    EXPECT_EQ(got, (QStringList{"User New Player", "New New Lesson", "-", "Practice Practice", "-", "Report Report"}));
    EXPECT_EQ(frm.ToolbarButton[1]->data().toString(), "User");
    EXPECT_EQ(frm.ToolbarButton[2]->data().toString(), "New");
    EXPECT_EQ(frm.ToolbarButton[4]->data().toString(), "Practice");
    EXPECT_EQ(frm.ToolbarButton[6]->data().toString(), "Report");
}

}  // namespace menus_test
