#pragma once
// The student's loop inside a lesson: Start, Go, Stop, Restart, New Lesson,
// the test-mode countdown, and the question before an open exercise is left.
namespace tq {

class frmTonquill;

// True when the caller may leave the current exercise (it has been graded if
// it was open); false when the student chose to stay.
bool ConfirmLeaveExercise(frmTonquill& frm);

}  // namespace tq
