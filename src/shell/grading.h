#pragma once
// Grading: the one entry into the lesson checkers, and the progression step
// that moves the player after the first grading of an exercise.
namespace tq {

class frmTonquill;

// Clears the drag flag and the score, counts an attempt and runs the
// lesson's checker.
void EvaluateExercise(frmTonquill& frm);

// The progression step: practice mode moves on one exercise; test mode
// updates the lesson's average and highest exercise and moves on, stays or
// goes back one by the score bounds.
void UpdateProgress(frmTonquill& frm);

}  // namespace tq
