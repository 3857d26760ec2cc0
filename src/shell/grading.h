#pragma once
// Grading: the one entry into the lesson checkers, and the progression step
// that moves the player after the first grading of an exercise.
#include "lesson_table/grading_reason.h"

namespace tq {

class frmTonquill;

// Clears the drag flag and the score, counts an attempt and runs the
// lesson's checker, unless the lesson keeps the exercise open for this
// reason (LessonRow::keepOpen): then no attempt is counted.
void EvaluateExercise(frmTonquill& frm, GradingReason reason);

// The progression step: practice mode moves on one exercise; test mode
// updates the lesson's average and highest exercise and moves on, stays or
// goes back one by the score bounds.
void UpdateProgress(frmTonquill& frm);

}  // namespace tq
