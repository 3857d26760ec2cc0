#pragma once
// The graders of the rest lessons. Each bar is judged on its own, counted
// from its own bar line: a wrong rest or a bar short or long costs that bar
// alone, and every other bar keeps its share.
//
// Lessons 82 and 84 (add_rest.h): each bracket's rests are read from left to
// right from where the bracket's silence starts in its bar (its hidden notes
// give that start and length); each must have the value its place in the
// beat asks for (rest_rules.h) and end within the silence. A rest that fails
// turns red with "Incorrect rest values.", and the later rests of its
// bracket with it; a bracket whose rests leave part of its silence turns red
// with "Missing Rhythms"; a right rest in its right place stays black. A bar
// passes when its brackets do and its shown notes and rests make one bar's
// time; each bar that passes earns 100 divided by the number of bar lines,
// and 0.49 is added so that thirds round up to 100. A bar that fails marks
// the time signature "Incorrect Rhythms", or "Missing Rhythms" when it is
// the last bar that stops short of its bar line.
//
// Lesson 89 (complete_rest.h): each of the four bars is its staff's given
// note and rests. Each bar that passes earns 25; every symbol of a bar that
// fails turns red with "Incorrect rhythm.".
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/metre.h"
#include "symbols/note.h"

namespace tq {

class frmTonquill;

void CalculateAddRest(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime, ControlArray<Line>& objLine);

void CalculateAddRestPerStaff(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<Metre>& objTime);

}  // namespace tq
