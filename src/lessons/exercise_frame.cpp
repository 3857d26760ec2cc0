#include "lessons/exercise_frame.h"

#include "canvas/staff_press.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "platform/clock.h"
#include "platform/modal.h"
#include "platform/numeric.h"
#include "players/player_file.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/menus.h"

namespace tq {

void BeginExercise(frmTonquill& frm) {
    frm.fExerciseOpen = true;
    // Major or Minor turns no name of the last exercise.
    frm.lastKeyName = {};
    frm.fKeyModeChosen = false;
    // The note or clef a press would have added to the last exercise.
    HideNotePreview(frm);
    frm.SetMousePointer(frmTonquill::kPointerDefault);
}

void WriteInstruction(frmTonquill& frm, const QString& sentence) {
    (*frm.lblLessonName)->setPlainText(QString::number(g.nLesson) + ". " + sentence);
}

void FinishExerciseLayout(frmTonquill& frm) {
    // The boxes show the new exercise before the test-mode notice comes up
    // over them, not the last exercise's score.
    frm.ExerciseScore = 0;
    frm.lblScore->Caption = "0%";
    frm.lblLevel->Caption = QString::number(frm.nExerciseCounter - 1);
    if (!frm.mnuPracticeMode->isChecked()) {
        MsgBox(QStringLiteral("Starting lesson %1 exercise %2").arg(g.nLesson).arg(frm.nExerciseCounter - 1),
               vbOKOnly | vbInformation | vbMsgBoxHelpButton, "Test Mode", g.nLesson);
        const int allowance = CurrentLesson().rules.AllowanceAt(frm.nExerciseCounter);
        frm.ExerciseDeadline = TheClock().MonotonicMs() + 1000LL * allowance;
        frm.Timer1.start();
    }
    frm.cmdGo->Enabled = false;
    ReachStavesThatTakeNotes(frm);
    UpdateMenu(frm);
}

void BeginGrading(frmTonquill& frm) {
    frm.Timer1.stop();
    frm.ExerciseScore = 0;
}

void MarkItem(Control& item, bool right, const QString& reason) {
    item.ForeColor = right ? vbBlack : ErrorColor;
    item.ToolTipText = right ? QString() : reason;
}

void FinishGrading(frmTonquill& frm) {
    // Every item the grading marked is drawn in its colour at once, the
    // whole frame at a time.
    frm.fraLesson0->update();
    const LessonRules& rules = CurrentLesson().rules;
    const QString shown = QString::number(Int(frm.ExerciseScore)) + "%";
    if (frm.fExerciseOpen) {
        if (rules.cutScore) frm.ExerciseScore = Int(frm.ExerciseScore);
        frm.lblScore->Caption = shown;
        frm.lblScore->ToolTipText = "Updated Score: " + shown;
        frm.fExerciseOpen = false;
        UpdateProgress(frm);
        if (rules.finalCounter > 0 && frm.nExerciseCounter == rules.finalCounter) {
            if (!frm.mnuPracticeMode->isChecked()) {
                MsgBox("Congratulations, You Did It!", vbOKOnly | vbInformation, "Finished");
                frm.nExerciseCounter = rules.restartCounter;
            } else {
                frm.fLessonFinished = true;
                frm.nExerciseCounter -= 1;
            }
            frm.nNoteRange = 2 * frm.nExerciseCounter - 2;
        }
        frm.cmdGo->Enabled = true;
        if (!frm.mnuPracticeMode->isChecked()) SaveProgress(frm);
    } else {
        frm.lblScore->ToolTipText = "Updated Score: " + shown;
    }
    UpdateMenu(frm);
}

}  // namespace tq
