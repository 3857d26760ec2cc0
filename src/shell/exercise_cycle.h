#pragma once
// The student's loop inside a lesson: Start, Go, Stop, Restart, New Lesson,
// the test-mode countdown, and the question before an open exercise is left.
namespace tq {

class frmTonquill;

// Connects the buttons, menu entries and the countdown timer of the cycle.
void WireExerciseCycle(frmTonquill& frm);

void cmdStart_Click(frmTonquill& frm);
void cmdGo_Click(frmTonquill& frm);
void cmdStop_Click(frmTonquill& frm);
void mnuGameRestart_Click(frmTonquill& frm);
// New Lesson, and the toolbar's "New" button.
void mnuGameNewLesson_Click(frmTonquill& frm);
// The countdown tick.
void Timer1_Timer(frmTonquill& frm);

// Ends the test-mode countdown of the exercise shown: the timer stops, no
// deadline stays and the time box reads 00:00:00. Every way of leaving an
// exercise calls it, so that no later tick grades an exercise not open.
void EndExerciseClock(frmTonquill& frm);

// True when the caller may leave the current exercise (it has been graded if
// it was open); false when the student chose to stay.
bool ConfirmLeaveExercise(frmTonquill& frm);

}  // namespace tq
