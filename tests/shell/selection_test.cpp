#include <QSet>
#include <gtest/gtest.h>

#include "common/state.h"
#include "layout/palette_menus.h"
#include "palettes/palette_windows.h"
#include "platform/screen.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_dispatch.h"
#include "shell/selection.h"
#include "shell/startup.h"
#include "support/fakes.h"

using namespace tq;

namespace {

struct SelectionTest : testing::Test {
    frmTonquill frm;
    SelectionTest() {
        InitializeMainWindow(frm);
        LoadMainWindow(frm);
        g.sPlayerName = "Ann";
    }
    ~SelectionTest() override { SetScreenSizeTwips(QSizeF()); }
    tqtest::FakeModal& modal() { return tqtest::Fakes().modal; }
};

QSet<QChar> LettersOf(const QString& s) { return QSet<QChar>(s.begin(), s.end()); }

}  // namespace

TEST_F(SelectionTest, NoPlayerOnlyClosesWindowsAndHidesTheFrame) {
    g.sPlayerName.clear();
    g.nLesson = 12;
    frm.fraLesson0->Visible = true;
    new Form("frmAbout", &frm);
    SelectFrame(frm, 5);
    EXPECT_EQ(g.nLesson, 12);
    EXPECT_FALSE(frm.fraLesson0->Visible);
    EXPECT_EQ(forms::Open().size(), 1);
    EXPECT_TRUE(modal().messages.empty());
}

TEST_F(SelectionTest, TestModeAsksAndNoLeavesEverythingAsItWas) {
    SelectFrame(frm, 0);
    EXPECT_TRUE(modal().messages.empty());  // the list never asks
    EXPECT_DOUBLE_EQ(frm.fraLesson0->Top, frm.ToolbarHeight() + 20);
    EXPECT_FALSE(frm.fraScore->Visible);

    modal().AnswerMessage(vbNo);
    frm.lblTime->Caption = "00:01:10";
    SelectFrame(frm, 12);
    ASSERT_EQ(modal().messages.size(), 1u);
    EXPECT_EQ(modal().messages[0].prompt, "The Practice Mode is deactivated. Continue anyway?");
    EXPECT_EQ(modal().messages[0].title, "Test Mode");
    EXPECT_EQ(modal().messages[0].style, vbYesNo);
    EXPECT_EQ(g.nLesson, 0);
    EXPECT_EQ(frm.lblTime->Caption.v(), "00:01:10");

    modal().AnswerMessage(vbYes);
    SelectFrame(frm, 12);
    EXPECT_EQ(g.nLesson, 12);
    EXPECT_TRUE(frm.fraScore->Visible);
    EXPECT_DOUBLE_EQ(frm.fraLesson0->Top, frm.ToolbarHeight() + 20 + frm.fraScore->Height);
    EXPECT_EQ(frm.lblTime->Caption.v(), "00:00:00");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 0%");

    // Practice mode never asks.
    frm.mnuPracticeMode->setChecked(true);
    SelectFrame(frm, 30);
    EXPECT_EQ(modal().messages.size(), 2u);
    EXPECT_EQ(g.nLesson, 30);
}

TEST_F(SelectionTest, ALessonsPalettesAreTheOnesItMayUse) {
    // Entering a lesson marks (and so shows) exactly the palettes whose View
    // entries the lesson enables; lesson 54 shows its degree palette itself.
    for (int lesson = 0; lesson <= kLessonCount; ++lesson) {
        EXPECT_EQ(LettersOf(MarkedPaletteLetters(lesson)), LettersOf(EnabledPaletteLetters(lesson))) << lesson;
        if (lesson == 0 || lesson >= 96) {
            EXPECT_TRUE(EnabledPaletteLetters(lesson).isEmpty()) << lesson;
        } else {
            EXPECT_FALSE(EnabledPaletteLetters(lesson).isEmpty()) << lesson;
        }
    }
    EXPECT_EQ(EnabledPaletteLetters(8), "RN");
    EXPECT_EQ(EnabledPaletteLetters(90), "ANLSKM");
    EXPECT_EQ(EnabledPaletteLetters(73), "NA");  // not listed: notes and accidentals
}

TEST_F(SelectionTest, EnteringALessonShowsItsPalettesAndEnablesTheirEntries) {
    frm.mnuPracticeMode->setChecked(true);
    SelectFrame(frm, 68);  // accidentals, notes, time, rests
    for (const PaletteInfo& info : Palettes()) {
        const bool wanted = QString("ANSR").contains(QChar(info.letter));
        PaletteWindow* p = ExistingPalette(info.id);
        ASSERT_NE(p, nullptr) << info.name;  // asking whether it is shown creates it
        EXPECT_EQ(p->isVisible(), wanted) << info.name;
        EXPECT_EQ(ViewEntry(frm, info.id)->isChecked(), wanted) << info.name;
        EXPECT_EQ(ViewEntry(frm, info.id)->isEnabled(), wanted) << info.name;
    }
    // Back on the list every palette is closed and every entry disabled.
    SelectFrame(frm, 0);
    for (const PaletteInfo& info : Palettes()) {
        EXPECT_FALSE(ExistingPalette(info.id) && ExistingPalette(info.id)->isVisible()) << info.name;
        EXPECT_FALSE(ViewEntry(frm, info.id)->isEnabled()) << info.name;
        EXPECT_FALSE(ViewEntry(frm, info.id)->isChecked()) << info.name;
    }
    tqtest::FlushDeletes();
}

TEST_F(SelectionTest, PalettesMoveOntoASmallerScreen) {
    frm.mnuPracticeMode->setChecked(true);
    SetScreenSizeTwips(QSizeF(12000, 9000));
    SelectFrame(frm, 81);  // time signature and miscellaneous
    const PaletteWindow* time = ExistingPalette(PaletteId::Time);
    ASSERT_TRUE(time && time->isVisible());
    EXPECT_DOUBLE_EQ(time->Top(), 9075 - 2520);
    EXPECT_DOUBLE_EQ(time->Left(), 8040 - 3360);
    // On a screen of the reference size or larger they stay where designed.
    SetScreenSizeTwips(QSizeF(19200, 14400));
    SelectFrame(frm, 81);
    const PaletteWindow* misc = ExistingPalette(PaletteId::Misc);
    ASSERT_TRUE(misc && misc->isVisible());
    EXPECT_DOUBLE_EQ(misc->Top(), 9090);
    EXPECT_DOUBLE_EQ(misc->Left(), 7740);
    tqtest::FlushDeletes();
}

TEST_F(SelectionTest, ClosingAPaletteClearsItsViewEntry) {
    frm.mnuPracticeMode->setChecked(true);
    SelectFrame(frm, 82);  // rests
    ASSERT_TRUE(frm.mnuViewRests->isChecked());
    frm.mnuViewRests->trigger();  // the View entry closes it
    EXPECT_FALSE(frm.mnuViewRests->isChecked());
    EXPECT_EQ(ExistingPalette(PaletteId::Rests), nullptr);
    frm.mnuViewRests->trigger();  // and opens it again
    ASSERT_NE(ExistingPalette(PaletteId::Rests), nullptr);
    EXPECT_TRUE(ExistingPalette(PaletteId::Rests)->isVisible());
    ExistingPalette(PaletteId::Rests)->close();  // its own close box
    EXPECT_FALSE(frm.mnuViewRests->isChecked());
    tqtest::FlushDeletes();
}
