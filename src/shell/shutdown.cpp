#include "shell/shutdown.h"

#include "platform/form.h"
#include "platform/services.h"
#include "shell/exercise_cycle.h"
#include "shell/frm_tonquill.h"

namespace tq {

bool QueryUnloadMainWindow(frmTonquill& frm) { return ConfirmLeaveExercise(frm); }

void UnloadMainWindow(frmTonquill& frm) {
    frm.Timer1.stop();
    frm.tmrPractice.stop();
    if (auto* report = qobject_cast<Form*>(forms::Find("rptStudentReport"))) report->Unload();
    forms::UnloadAllExcept("frmTonquill");
    frm.Monitor.Shutdown();
    if (Sound()) Sound()->Stop();
}

}  // namespace tq
