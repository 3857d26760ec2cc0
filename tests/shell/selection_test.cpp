#include <gtest/gtest.h>

#include "common/state.h"
#include "layout/palette_menus.h"
#include "lesson_table/lesson_dispatch.h"
#include "palettes/palette_windows.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "shell/selection.h"
#include "shell/startup.h"
#include "shell/window_layout.h"
#include "support/frame_snapshot.h"
#include "support/lesson_fixture.h"

namespace selection_test {

using namespace tq;

namespace {

using SelectionTest = tqtest::LessonTest;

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

    // Practice mode never asks (lesson 12's test-mode exercise was announced).
    const size_t asked = modal().messages.size();
    frm.mnuPracticeMode->setChecked(true);
    SelectFrame(frm, 30);
    EXPECT_EQ(modal().messages.size(), asked);
    EXPECT_EQ(g.nLesson, 30);
}

TEST_F(SelectionTest, EveryLessonButTheDefinitionsUsesPalettes) {
    for (int lesson = 0; lesson <= kLessonCount; ++lesson)
        EXPECT_EQ(EnabledPaletteLetters(lesson).isEmpty(), lesson == 0 || lesson >= 96) << lesson;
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

// The palettes' places are measured from the window's client area, and the
// screen's shortfall right of and below that corner moves them up and left.
TEST_F(SelectionTest, PalettesMoveOntoASmallerScreen) {
    frm.mnuPracticeMode->setChecked(true);
    frm.resize(OpeningSize(frm));  // no scroll bar in the way
    ResizeLessonFrame(frm);
    const QPoint origin = ClientOrigin(frm);
    // 12000 x 9000 twips (800 x 600 pixels) right of and below the corner.
    SetAvailableScreen(QRect(0, 0, origin.x() + 800, origin.y() + 600));
    SelectFrame(frm, 81);  // time signature and miscellaneous
    const PaletteWindow* time = ShownPalette(PaletteId::Time);
    ASSERT_NE(time, nullptr);
    EXPECT_DOUBLE_EQ(time->Top(), 9075 - 2520);
    EXPECT_DOUBLE_EQ(time->Left(), 8040 - 3360);
    EXPECT_EQ(time->pos(), origin + QPoint(TwipsToPixels(8040 - 3360), TwipsToPixels(9075 - 2520)));
    // On a screen of the reference size or larger they stay where the lesson
    // puts them where that is free.
    SetAvailableScreen(QRect(0, 0, origin.x() + 1280, origin.y() + 960));
    SelectFrame(frm, 81);
    time = ShownPalette(PaletteId::Time);
    ASSERT_NE(time, nullptr);
    EXPECT_DOUBLE_EQ(time->Top(), 9075);
    EXPECT_DOUBLE_EQ(time->Left(), 8040);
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

// The note a press would add, shown over a staff when the student leaves the
// lesson, must not stay drawn over the lesson list, which shares its frame.
TEST_F(SelectionTest, LeavingALessonHidesTheNoteAPressWouldAdd) {
    frm.mnuPracticeMode->setChecked(true);
    Open(68, Mode::Practice);
    ClickPaletteButton(PaletteId::Notes, "Whole");
    for (int s = 1; s <= frm.StaffLines.UBound() && !frm.NotePreview->Visible; ++s) {
        const Staff& staff = frm.StaffLines(s);
        if (!frm.StaffLines.IsLoaded(s) || !staff.Visible) continue;
        for (double x = staff.Left + 15.0 * staff.LineLeft; x < staff.Left + staff.Width; x += 15) {
            HoverAt(x, tqtest::StepY(staff, 4));
            if (frm.NotePreview->Visible) break;
        }
    }
    ASSERT_TRUE(frm.NotePreview->Visible) << "no preview over any staff";
    SelectFrame(frm, 0);
    ASSERT_TRUE(frm.fraLesson0->Visible);
    EXPECT_FALSE(frm.NotePreview->isVisibleTo(frm.fraLesson0));
    EXPECT_FALSE(frm.ClefPreview && frm.ClefPreview->isVisibleTo(frm.fraLesson0));
}

TEST_F(SelectionTest, LeavingALessonClearsItsArraysByItsRow) {
    frm.mnuPracticeMode->setChecked(true);
    SelectFrame(frm, 17);  // key signs by column 1, notes by 2, clefs by 3, numerals by 4, slurs by 5
    frm.KeySign.Load(1);
    g.SymbolInUse(1, 1) = true;
    frm.KeySign.Load(2);  // loaded but not in use: survives the clearing by column
    ASSERT_TRUE(frm.ChordSymbol.IsLoaded(1));  // the exercise's keys: unloaded whole
    frm.lblLetter.Load(1);    // not in the row: stays
    g.SymbolInUse(5, 7) = true;
    SelectFrame(frm, 0);
    EXPECT_FALSE(frm.KeySign.IsLoaded(1));
    EXPECT_TRUE(frm.KeySign.IsLoaded(2));
    EXPECT_EQ(frm.ChordSymbol.UBound(), 0);
    EXPECT_TRUE(frm.ChordSymbol.IsLoaded(0));
    EXPECT_TRUE(frm.lblLetter.IsLoaded(1));
    for (int column = 1; column <= 5; ++column)
        for (int i = 1; i <= 200; ++i) ASSERT_FALSE(g.SymbolInUse(i, column)) << i << "," << column;
    EXPECT_TRUE(g.SymbolInUse(5, 7));  // a column the lesson does not clear stays
    tqtest::FlushDeletes();
}

TEST_F(SelectionTest, TemplatesTakeTheLayoutOfTheLessonSelected) {
    frm.mnuPracticeMode->setChecked(true);
    frm.Bar(0).BreakBar = false;
    frm.Bar(0).Top = 665;
    frm.ChordSymbol(0).ChordNotes = 41;  // as a triad checker may leave it
    SelectFrame(frm, 96);                // the reset only
    EXPECT_TRUE(frm.Bar(0).BreakBar);
    EXPECT_DOUBLE_EQ(frm.Bar(0).Top, 1410);  // as the window built it
    EXPECT_EQ(frm.ChordSymbol(0).ChordNotes, 21);
    EXPECT_EQ(frm.ChordRoman(0).DisplayStyle, 1);
    EXPECT_FALSE(frm.BarFine->Visible);

    for (int lesson : {61, 70, 85}) {  // one of each standard group
        // The layout as the generator finds it: generators change templates.
        LessonRow row = Lessons()[lesson];
        row.generate = nullptr;
        Lessons().Replace(lesson, row);
        SelectFrame(frm, lesson);
        EXPECT_DOUBLE_EQ(frm.StaffLines(0).Top, 465) << lesson;
        EXPECT_DOUBLE_EQ(frm.StaffLines(0).Width, 1800);
        EXPECT_EQ(frm.StaffLines(0).LineWidth, 150);
        EXPECT_EQ(frm.StaffLines(0).LineTop, 30);
        EXPECT_DOUBLE_EQ(frm.NoteSymbol(0).Left, 1370);
        EXPECT_EQ(frm.NoteSymbol(0).NoteLeft, 40);
        EXPECT_EQ(frm.NoteSymbol(0).Note, 0);
        EXPECT_DOUBLE_EQ(frm.Bar(0).Height, 8500);
        EXPECT_EQ(frm.ChordRoman(0).DisplayStyle, 2);
        EXPECT_TRUE(frm.ChordSymbol(0).KeyOption);
        EXPECT_DOUBLE_EQ(frm.LineBase(0).X2, 3775);
        EXPECT_DOUBLE_EQ(frm.BeamFlag(0).Width, 1500);
    }
    // Lesson 0 hides every template a lesson shows and shows the list screen.
    frm.StaffLines(0).Visible = true;
    frm.BarFine->Visible = true;
    SelectFrame(frm, 0);
    for (ControlArrayBase* a : tqtest::FrameArrays(frm)) EXPECT_FALSE(a->Element(0).Visible) << a->Name().toStdString();
    EXPECT_FALSE(frm.BarFine->Visible);
    EXPECT_TRUE(frm.lvwLesson->Visible);
    EXPECT_TRUE(frm.cmdStart->Visible);
    EXPECT_TRUE(frm.fraLevels->Visible);
}

TEST_F(SelectionTest, EveryLessonInTurnAndBackLeavesNothingLoaded) {
    frm.mnuPracticeMode->setChecked(true);
    frm.nGivenStaves = 4;
    for (int lesson = 1; lesson <= kLessonCount; ++lesson) {
        SelectFrame(frm, lesson);
        EXPECT_EQ(g.nLesson, lesson);
        // Selection resets it; only the transposition generators set their
        // given staves: one row for a melody, two or four for a score.
        if (lesson == 95) {
            EXPECT_TRUE(frm.nGivenStaves == 2 || frm.nGivenStaves == 4) << frm.nGivenStaves;
        } else {
            EXPECT_EQ(frm.nGivenStaves, lesson >= 90 && lesson <= 94 ? 1 : 0);
        }
        SelectFrame(frm, 0);
        for (ControlArrayBase* a : tqtest::FrameArrays(frm)) ASSERT_EQ(a->UBound(), 0) << lesson << " " << a->Name().toStdString();
    }
    tqtest::FlushDeletes();
}

}  // namespace selection_test
