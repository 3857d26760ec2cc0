// The work area follows the window: whatever way the student goes into the
// lesson list or a lesson, it fills a window larger than it opens.
#include <QDir>
#include <gtest/gtest.h>

#include "common/state.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "players/frm_player.h"
#include "players/passwords.h"
#include "players/player_fixture.h"
#include "shell/window_layout.h"

namespace work_area_test {

using namespace tq;

namespace {

struct WorkAreaTest : tqtest::LessonTest {
    // Fills the client area, no bar shown, the list's buttons in view.
    void ExpectFits(const char* path) {
        SCOPED_TRACE(path);
        EXPECT_DOUBLE_EQ(frm.Frame1->Width, PixelsToTwips(frm.ClientArea->width()));
        EXPECT_DOUBLE_EQ(frm.Frame1->Height, PixelsToTwips(frm.ClientArea->height()));
        EXPECT_FALSE(frm.HScroll1->Visible);
        EXPECT_FALSE(frm.VScroll1->Visible);
        if (g.nLesson == 0) {
            const QRect start(frm.cmdStart->get()->mapTo(frm.ClientArea, QPoint(0, 0)), frm.cmdStart->size());
            EXPECT_TRUE(frm.ClientArea->rect().contains(start));
            EXPECT_GT(start.right(), frm.ClientArea->width() - 150);  // along the window's right edge
        }
    }
};

}  // namespace

TEST_F(WorkAreaTest, FitsALargerWindowAfterEveryWayIntoTheListOrALesson) {
    // A screen the window fills, as when maximized, larger than it opens.
    SetAvailableScreen(QRect(0, 0, 1400, 1040));
    frm.show();
    frm.resize(1400, 1000);

    Open(12, Mode::Practice);  // the list's Start
    ExpectFits("Start");

    modal().AnswerMessage(vbYes);  // "You may lose points if you Quit now."
    frm.mnuGameNewLesson->trigger();
    ExpectFits("New Lesson");

    tqtest::Fakes().modal.OnForm("frmPlayer", [](QWidget* w) {
        tqtest::AnswerPassword(QString());
        static_cast<frmPlayer*>(w)->cmdOK_Click();
    });
    frm.mnuGamePlayer->trigger();
    ASSERT_EQ(g.sPlayerName, "Ann");
    ExpectFits("Select Player");

    const QString dan = QDir(tqtest::Fakes().dataFolder).filePath("dan.txt");
    ASSERT_TRUE(WriteEncodedFile(dan, "begin\r\nname=Dan\r\npassword=" + HashPassword("dan") + "\r\nend\r\n"));
    tqtest::Fakes().modal.AnswerFile(dan);
    tqtest::AnswerPassword("DAN");
    frm.mnuImport->trigger();
    ASSERT_EQ(g.sPlayerName, "Dan");
    ExpectFits("Import");

    // A View entry lays the lesson's palettes out again, the work area too.
    Open(17, Mode::Practice);
    frm.mnuViewRomanNumbers->trigger();
    frm.mnuViewRomanNumbers->trigger();
    ExpectFits("View entry");
    EXPECT_TRUE(tqtest::Fakes().modal.AllAnswersUsed());
    SetAvailableScreen(QRect());
}

}  // namespace work_area_test
