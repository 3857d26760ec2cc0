#include "shell/selection.h"

#include "canvas/staff_press.h"
#include "common/state.h"
#include "layout/palette_configuration.h"
#include "layout/palette_menus.h"
#include "layout/template_layout.h"
#include "lesson_table/lesson_dispatch.h"
#include "palettes/palette_windows.h"
#include "platform/form.h"
#include "platform/modal.h"
#include "shell/clearing_table.h"
#include "shell/exercise_cycle.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_list.h"
#include "shell/menus.h"
#include "shell/window_layout.h"
#include "theory/data_files.h"
#include "theory/midi_playback.h"

namespace tq {
namespace {

// The order in which the View entries are unmarked, and the order in which
// the palettes are then shown or closed.
constexpr PaletteId kUnmarkOrder[] = {
    PaletteId::Accidentals, PaletteId::Clef,  PaletteId::Cadence, PaletteId::LetterNames,
    PaletteId::Misc,        PaletteId::Notes, PaletteId::Rests,   PaletteId::Roman,
    PaletteId::Tech,        PaletteId::Intervals, PaletteId::Inversion, PaletteId::Time,
};
constexpr PaletteId kShowOrder[] = {
    PaletteId::Accidentals, PaletteId::Cadence, PaletteId::Clef,  PaletteId::Intervals,
    PaletteId::LetterNames, PaletteId::Misc,    PaletteId::Notes, PaletteId::Rests,
    PaletteId::Roman,       PaletteId::Tech,    PaletteId::Inversion, PaletteId::Time,
};

// Shows the palettes whose entries are marked and closes the others; a
// palette already shown stays where it is. The palettes' places were laid
// out for a screen of 15360 x 11520 twips right of and below the main
// window's client area; where the screen leaves less, they move up and left
// by the shortfall.
void ShowMarkedPalettes(frmTonquill& frm) {
    const QPointF shortfall = ScreenShortfall(frm);
    std::vector<PaletteWindow*> shown;
    for (PaletteId id : kShowOrder) {
        const bool marked = ViewEntry(frm, id)->isChecked();
        PaletteWindow& p = Palette(frm, id);
        if (marked && !p.isVisible()) {
            if (shortfall.y() > 0) p.SetTop(p.Top() - shortfall.y());
            if (shortfall.x() > 0) p.SetLeft(p.Left() - shortfall.x());
            shown.push_back(&p);
        } else if (!marked && p.isVisible()) {
            p.Unload();
        }
    }
    // Placed together, so that each finds room beside the others.
    ShowPalettes(frm, shown);
    for (PaletteWindow* p : shown) p->ButtonUp();
}

}  // namespace

void SelectFrame(frmTonquill& frm, int index, const std::function<void()>& onProceed) {
    // A lesson in test mode is entered only on purpose. No leaves everything
    // as it was: the lesson, its open exercise, its palettes and countdown,
    // and whatever the caller would have reset, so the question comes first.
    if (!g.sPlayerName.isEmpty() && index > 0 && !frm.mnuPracticeMode->isChecked()) {
        if (MsgBox("The Practice Mode is deactivated. Continue anyway?", vbYesNo, "Test Mode") == vbNo) return;
    }
    // From here the exercise shown is left: it is no longer open and its
    // countdown ends, whatever the lesson shown next.
    frm.fExerciseOpen = false;
    EndExerciseClock(frm);

    // Every other window closes, palettes and dialogs alike, and the room
    // the palettes took under the exercise goes with them.
    forms::UnloadAllExcept("frmTonquill");
    frm.SetPaletteRoom(0);

    // Without a player there is no lesson to show, only what to do.
    if (g.sPlayerName.isEmpty()) {
        frm.fraLesson0->Visible = false;
        ShowChoosePlayer(frm);
        return;
    }
    if (onProceed) onProceed();

    // The exercise display starts afresh: no score, countdown, grab or tune
    // is left over from the exercise before.
    frm.lblScore->ToolTipText = "Updated Score: 0%";
    frm.cmdStop->Enabled = true;
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    StopMidi();
    frm.fraLesson0->Visible = false;
    // Nothing of the exercise left stays framed, and no note or clef a press
    // would have added stays drawn over the list, which shares the frame.
    frm.shpRect(0).Visible = false;
    HideNotePreview(frm);
    // The given staves of a transposition exercise belong to that lesson only.
    frm.nGivenStaves = 0;

    // The lesson being left takes its symbols with it.
    ClearLessonLeft(frm, g.nLesson);

    // The menus and toolbar follow the lesson now current.
    g.nLesson = index;
    UpdateMenu(frm);

    // The lesson frame stands under the toolbar, and under the score bar
    // inside a lesson.
    frm.fraLesson0->Left = 0;
    (*frm.HScroll1)->setValue(0);
    (*frm.VScroll1)->setValue(0);
    if (g.nLesson == 0) {
        frm.fraLesson0->Top = frm.ToolbarHeight() + 20;
        frm.fraScore->Visible = false;
    } else {
        frm.fraLesson0->Top = frm.ToolbarHeight() + 20 + frm.fraScore->Height;
        frm.fraScore->Visible = true;
        frm.fraScore->repaint();
    }

    // The score bar names the player; the lesson's templates are laid out and
    // the frame sized to them before it shows.
    frm.lblUserName->Caption = frm.lblPlayerName->Caption.v();
    SetupControls(frm);
    ResizeLessonFrame(frm);

    // Shown only now that it is laid out for the lesson.
    frm.fraLesson0->Visible = true;
    frm.fraLesson0->raise();

    // No palette stays marked from the lesson left; the new lesson marks its
    // own below.
    for (PaletteId id : kUnmarkOrder) ViewEntry(frm, id)->setChecked(false);

    // The lesson list, or the lesson's first exercise and its palettes.
    if (g.nLesson == 0) {
        SetupLessonList(frm);
        frm.SetFramePointer(frmTonquill::kPointerDefault);
    } else {
        if (const LessonRoutine& generate = CurrentLesson().generate) generate(frm);
        // The palettes the lesson uses are the ones whose entries it enables.
        for (QChar c : EnabledPaletteLetters(g.nLesson))
            if (const PaletteInfo* p = PaletteOfLetter(c)) ViewEntry(frm, p->id)->setChecked(true);
    }
    // A lesson with a larger work area opens the window far enough to show
    // it; leaving it gives the window back its size.
    FitWindowToLesson(frm);

    // The marked palettes are laid out for the lesson and shown, the others
    // closed, and only the lesson's View entries stay enabled.
    ConfigurePalettes(frm);
    ShowMarkedPalettes(frm);
    EnablePaletteMenus(frm);

    // The keyboard goes to what is shown: the list on the list screen, the
    // lesson frame in a lesson, never a control the screen no longer shows
    // (Start, pressed to get here, would take Return and start again).
    if (g.nLesson == 0)
        frm.lvwLesson->get()->setFocus(Qt::OtherFocusReason);
    else
        frm.fraLesson0->setFocus(Qt::OtherFocusReason);
}

void ShowChoosePlayer(frmTonquill& frm) {
    (*frm.lblLessonName)->setPlainText(AppCaption() + sCrLf + "Choose a Player from the File Menu.");
    frm.lblTime->Caption = "00:00:00";
    frm.lblLevel->Caption = "";
    frm.lblUserName->Caption = "";
    frm.lblScore->Caption = "0%";
    frm.cmdGo->Enabled = false;
    frm.cmdStop->Enabled = false;
    frm.fraScore->Visible = true;
}

}  // namespace tq
