#pragma once
// Leaving a lesson: its row's clearing rule applied to the window's arrays.
#include "lesson_table/clearing_rule.h"

namespace tq {

class ControlArrayBase;
class frmTonquill;

ControlArrayBase* ArrayOf(frmTonquill& frm, ArrayId id);

// Clears the symbols of lesson 1..98 as it is left, by its row's clearing
// rule; nothing for another number.
void ClearLessonLeft(frmTonquill& frm, int lesson);

}  // namespace tq
