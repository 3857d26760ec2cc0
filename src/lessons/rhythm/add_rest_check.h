#pragma once
// The graders of the rest lessons. Each bar is judged on its own, counted
// from its own bar line: a wrong rest or a bar short or long costs that bar
// alone, and every other bar keeps its share.
//
// Lessons 82 and 84 (add_rest.h): a bar holds the shown notes and the
// student's rests that stand between its bar lines, read from left to
// right; each rest must have the value its place in the beat asks for
// (rest_rules.h), and the bar must hold exactly one bar's time. Each bar
// that passes earns 100 divided by the number of bar lines; 0.49 is added so
// that thirds round up to 100. A wrong rest and the bar's later rests turn
// red with "Incorrect rest values."; the symbols of a bar that does not hold
// one bar's time turn red with "Incorrect Rhythms"; a bar that fails marks
// the time signature "Incorrect Rhythms", or "Missing Rhythms" when it is
// the last bar that stops short of its bar line.
//
// Lesson 89 (complete_rest.h): each of the four bars is its staff's given
// note and rests. Each bar that passes earns 25; every symbol of a bar that
// fails turns red with "Incorrect rhythm.".
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/metre.h"
#include "symbols/note.h"

namespace tq {

class frmTonquill;

void CalculateAddRest(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime);

void CalculateAddRestPerStaff(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<Metre>& objTime);

}  // namespace tq
