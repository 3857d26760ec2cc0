#pragma once
// Lesson selection: the one way the main window moves between the lesson
// list (lesson 0) and a lesson 1..98.
namespace tq {

class frmTonquill;

void SelectFrame(frmTonquill& frm, int index);

}  // namespace tq
