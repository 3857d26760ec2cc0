#include "shell/exercise_cycle.h"

#include "platform/modal.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"

namespace tq {

bool ConfirmLeaveExercise(frmTonquill& frm) {
    if (!frm.fExerciseOpen) return true;
    const int answer = MsgBox("You may lose points if you Quit now.\r\n\r\nAre you sure you want to quit?",
                              vbYesNoCancel | vbQuestion, "Exit");
    if (answer != vbYes) return false;
    EvaluateExercise(frm);
    return true;
}

}  // namespace tq
