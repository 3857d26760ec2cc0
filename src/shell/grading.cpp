#include "shell/grading.h"

#include "common/state.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void EvaluateExercise(frmTonquill& frm) {
    g.fMouseIsDown = false;
    frm.ExerciseScore = 0;
    if (g.nLesson >= 0 && g.nLesson <= kLessonCount) ++g.LessonAttempts[static_cast<size_t>(g.nLesson)];
    const LessonRow& row = Lessons()[g.nLesson];
    if (row.check) row.check(frm);
}

}  // namespace tq
