#pragma once
// The steps every lesson's generator and checker share. A generator calls
// BeginExercise, lays out its symbols, then FinishExerciseLayout; a checker
// calls BeginGrading, judges the items, then FinishGrading.
#include <QString>

namespace tq {

class frmTonquill;

// Generator: the exercise is open and the pointer is the default arrow
// (which also ends the erase mode).
void BeginExercise(frmTonquill& frm);

// Writes the lesson's instruction: "<lesson>. " followed by the sentence.
void WriteInstruction(frmTonquill& frm, const QString& sentence);

// Generator, after the layout: in test mode the announcement and the
// countdown; then the score "0%", Go disabled, the exercise number and the
// menus.
void FinishExerciseLayout(frmTonquill& frm);

// Checker, first: the countdown ends and the score starts at 0.
void BeginGrading(frmTonquill& frm);

// Marks an item as right (black, no tool tip) or wrong (red with the reason).
class Control;
void MarkItem(Control& item, bool right, const QString& reason);

// Checker, last: on the first grading the score is shown, the exercise
// closes, the player moves on, the lesson's finish rule applies, Go is
// enabled and test-mode progress is saved; a later grading refreshes only
// the score's tool tip. The finish and restart counters, and whether the
// score is cut to its whole part first, come from the lesson's rules.
void FinishGrading(frmTonquill& frm);

}  // namespace tq
