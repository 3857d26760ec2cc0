#include "players/frm_score_bounds.h"
#include "players/player_fixture.h"
#include "shell/settings_menu.h"
#include "shell/selection.h"

namespace settings_test {

using namespace tq;
using namespace tqtest;

namespace {

struct SettingsTest : PlayerTest {
    SettingsTest() {
        WritePlayers(Lines({"begin", "name=Ann", "upper=89", "lower=79", "end"}));
        g.sPlayerName = "Ann";
        SelectFrame(frm, 0);
    }
    // Which of the toolbar's pictures the Practice button shows (0: none).
    int PracticePicture() {
        const QImage shown = frm.ToolbarButton[4]->icon().pixmap(22, 22).toImage();
        for (int n = 4; n <= 6; ++n)
            if (frm.ToolbarImage(n).pixmap(22, 22).toImage() == shown) return n;
        return 0;
    }
};

}  // namespace

TEST_F(SettingsTest, ScoreBoundsKeepTheLowerBelowTheUpper) {
    struct Case {
        int upper, lower;     // bounds before
        const char* action;   // "" none, "U<n>" choose upper n, "L<n>" choose lower n
        bool ok;              // OK or Cancel
        int shownUpper, shownLower, storedUpper, storedLower;
        int upperEntries = 9, lowerEntries = 10;
    };
    const Case cases[] = {
        // A new player's bounds show as they are held, added to the lists
        // in their places, and OK keeps them.
        {89, 79, "", true, 89, 79, 89, 79, 10, 11},
        {89, 79, "U75", true, 75, 70, 75, 70, 10, 11},  // five under a listed upper
        {89, 79, "U89", true, 89, 79, 89, 79, 10, 11},
        {89, 89, "U89", true, 89, 85, 89, 85, 10, 11},  // the highest entry under an added one
        {90, 75, "U70", true, 70, 65, 70, 65},    // the lower follows the upper down
        {90, 85, "L95", true, 90, 85, 90, 85},    // and cannot pass it
        {80, 60, "U100", true, 100, 60, 100, 60}, // a higher upper leaves the lower
        {85, 80, "U60", false, 60, 55, 85, 80},   // Cancel changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        g.nUpperBound = c.upper;
        g.nLowerBound = c.lower;
        Fakes().modal.OnForm("frmScoreBounds", [&c](QWidget* w) {
            auto* d = static_cast<frmScoreBounds*>(w);
            EXPECT_EQ(d->windowTitle(), "Score Range");
            EXPECT_EQ(d->cboUpper->count(), c.upperEntries);
            EXPECT_EQ(d->cboLower->count(), c.lowerEntries);
            for (QComboBox* box : {d->cboUpper, d->cboLower})
                for (int i = 1; i < box->count(); ++i)
                    EXPECT_GT(box->itemText(i - 1).toInt(), box->itemText(i).toInt()) << "the lists fall";
            const QString a = c.action;
            if (a.startsWith('U')) {
                d->cboUpper->setCurrentText(a.mid(1));
                d->cboUpper_Click();
            } else if (a.startsWith('L')) {
                d->cboLower->setCurrentText(a.mid(1));
                d->cboLower_Click();
            }
            EXPECT_EQ(d->cboUpper->currentText().toInt(), c.shownUpper);
            EXPECT_EQ(d->cboLower->currentText().toInt(), c.shownLower);
            if (c.ok)
                d->cmdOK_Click();
            else
                d->cmdCancel_Click();
        });
        frm.mnuBounds->trigger();
        EXPECT_EQ(g.nUpperBound, c.storedUpper);
        EXPECT_EQ(g.nLowerBound, c.storedLower);
    }
    // The dialog writes nothing; the next save does.
    EXPECT_TRUE(ReadPlayers().contains("upper=89\r\n"));
}

TEST_F(SettingsTest, TheScoreDialogShowsTheBoundsThePlayerIsHeldTo) {
    struct Case {
        int upper, lower, shownUpper, shownLower;
    };
    const Case cases[] = {
        {60, 75, 60, 75},    // the lower above the upper stays as stored
        {60, 79, 60, 79},    // a value not listed is shown as it is
        {89, 79, 89, 79},
        {70, 95, 70, 95},
        {60, 60, 60, 60},
        {100, 50, 100, 50},
        {0, 100, 0, 100},
    };
    // As read from the player's block when the list was set up.
    ASSERT_EQ(g.nUpperBound, 89);
    ASSERT_EQ(g.nLowerBound, 79);
    Fakes().modal.OnForm("frmScoreBounds", [](QWidget* w) {
        auto* d = static_cast<frmScoreBounds*>(w);
        EXPECT_EQ(d->cboUpper->currentText(), "89");
        EXPECT_EQ(d->cboLower->currentText(), "79");
        d->cmdOK_Click();
    });
    frm.mnuBounds->trigger();
    EXPECT_EQ(g.nUpperBound, 89);
    EXPECT_EQ(g.nLowerBound, 79);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upper << "/" << c.lower);
        g.nUpperBound = c.upper;
        g.nLowerBound = c.lower;
        Fakes().modal.OnForm("frmScoreBounds", [&c](QWidget* w) {
            auto* d = static_cast<frmScoreBounds*>(w);
            EXPECT_EQ(d->cboUpper->currentText().toInt(), c.shownUpper);
            EXPECT_EQ(d->cboLower->currentText().toInt(), c.shownLower);
            d->cmdOK_Click();
        });
        frm.mnuBounds->trigger();
        EXPECT_EQ(g.nUpperBound, c.shownUpper);
        EXPECT_EQ(g.nLowerBound, c.shownLower);
    }
}

TEST_F(SettingsTest, TerminologyIsSavedAtOnceEvenWhenUnchanged) {
    frm.mnuIntervalTerm[3]->trigger();
    EXPECT_EQ(g.nIntervalTerm, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(frm.mnuIntervalTerm[static_cast<size_t>(i)]->isChecked(), i == 3);
    EXPECT_TRUE(ReadPlayers().contains("interval=3\r\n"));

    WritePlayers(Lines({"begin", "name=Ann", "end"}));
    frm.mnuIntervalTerm[3]->trigger();
    EXPECT_TRUE(frm.mnuIntervalTerm[3]->isChecked());
    EXPECT_TRUE(ReadPlayers().contains("interval=3\r\n"));
}

TEST_F(SettingsTest, PracticeToggledTwiceReturnsToItsFirstState) {
    ASSERT_FALSE(frm.mnuPracticeMode->isChecked());
    EXPECT_EQ(PracticePicture(), 5);
    frm.ToolbarButton[4]->trigger();
    EXPECT_TRUE(frm.mnuPracticeMode->isChecked());
    EXPECT_EQ(PracticePicture(), 4);
    EXPECT_TRUE(frm.tmrPractice.isActive());
    EXPECT_TRUE(ReadPlayers().contains("practice=true\r\n"));
    frm.ToolbarButton[4]->trigger();
    EXPECT_FALSE(frm.mnuPracticeMode->isChecked());
    EXPECT_EQ(PracticePicture(), 5);
    EXPECT_FALSE(frm.tmrPractice.isActive());
    EXPECT_TRUE(ReadPlayers().contains("practice=false\r\n"));
    // The menu entry toggles once, like the button.
    frm.mnuPracticeMode->trigger();
    EXPECT_TRUE(frm.mnuPracticeMode->isChecked());
    EXPECT_TRUE(ReadPlayers().contains("practice=true\r\n"));
}

TEST_F(SettingsTest, ThePracticeButtonAnimatesAndResumesWhereItStopped) {
    mnuPracticeMode_Click(frm);
    std::vector<int> pictures;
    for (int i = 0; i < 6; ++i) {
        tmrPractice_Timer(frm);
        pictures.push_back(PracticePicture());
    }
    EXPECT_EQ(pictures, std::vector<int>({5, 6, 5, 4, 5, 6}));
    mnuPracticeMode_Click(frm);
    EXPECT_EQ(PracticePicture(), 5);
    EXPECT_EQ(frm.nPracticeFrame, 2);
    mnuPracticeMode_Click(frm);
    tmrPractice_Timer(frm);
    EXPECT_EQ(PracticePicture(), 5);  // frame 3, then the cycle starts again
    EXPECT_EQ(frm.nPracticeFrame, -1);
}

}  // namespace settings_test
