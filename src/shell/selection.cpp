#include "shell/selection.h"

#include "common/state.h"
#include "platform/form.h"
#include "platform/modal.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_dispatch.h"
#include "shell/lesson_list.h"
#include "shell/menus.h"
#include "shell/window_layout.h"
#include "theory/midi_playback.h"

namespace tq {

void SelectFrame(frmTonquill& frm, int index) {
    // 1. Every other window closes, palettes and dialogs alike.
    forms::UnloadAllExcept("frmTonquill");

    // 2. Without a player there is nothing to show.
    if (g.sPlayerName.isEmpty()) {
        frm.fraLesson0->Visible = false;
        return;
    }

    // 3. A lesson in test mode is entered only on purpose. No leaves
    // everything as it was: the lesson, the open exercise and its countdown.
    if (index > 0 && !frm.mnuPracticeMode->isChecked()) {
        if (MsgBox("The Practice Mode is deactivated. Continue anyway?", vbYesNo, "Test Mode") == vbNo) return;
    }

    // 4. The exercise display starts afresh.
    frm.lblScore->ToolTipText = "Updated Score: 0%";
    frm.cmdStop->Enabled = true;
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    StopMidi();
    frm.ExerciseDeadline = 0;
    frm.lblTime->Caption = "00:00:00";
    frm.fraLesson0->Visible = false;

    // 5. The lesson being left takes its symbols with it.
    const LessonRow& left = Lessons()[g.nLesson];
    if (left.clear) left.clear(frm);

    // 6., 7.
    g.nLesson = index;
    UpdateMenu(frm);

    // 8. The lesson frame stands under the toolbar, and under the score bar
    // inside a lesson.
    frm.fraLesson0->Left = 0;
    if (g.nLesson == 0) {
        frm.fraLesson0->Top = frm.ToolbarHeight() + 20;
        frm.fraScore->Visible = false;
    } else {
        frm.fraLesson0->Top = frm.ToolbarHeight() + 20 + frm.fraScore->Height;
        frm.fraScore->Visible = true;
        frm.fraScore->repaint();
    }

    // 9., 10.
    frm.lblUserName->Caption = frm.lblPlayerName->Caption.v();
    ResizeLessonFrame(frm);

    // 11.
    frm.fraLesson0->Visible = true;
    frm.fraLesson0->raise();

    // 13. The lesson list, or the lesson's first exercise.
    if (g.nLesson == 0) SetupLessonList(frm);
    if (g.nLesson != 0) {
        const LessonRow& entered = Lessons()[g.nLesson];
        if (entered.generate) entered.generate(frm);
    }
}

}  // namespace tq
