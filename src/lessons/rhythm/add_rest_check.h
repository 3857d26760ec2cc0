#pragma once
// The graders of the rest lessons.
//
// Lessons 82 and 84 (add_rest.h): the visible notes and the student's rests
// are read from left to right; each rest must have the value its place in
// the beat asks for (rest_rules.h), and every whole bar is checked for its
// total. Each bar that passes earns 100 divided by the number of bar lines;
// 0.49 is added so that thirds round up to 100. A wrong rest and the bar's
// later rests turn red with "Incorrect rest values."; a bar that fails marks
// the time signature "Incorrect Rhythms"; symbols that stop short of a bar
// line mark it "Missing Rhythms".
//
// Lesson 89 (complete_rest.h): each of the four bars is graded alone, its
// given note and rests taken by their staff; only a rest followed by
// another rest is held to the rule. Each bar that passes earns 25; every
// symbol of a bar that fails turns red with "Incorrect rhythm.".
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/metre.h"
#include "symbols/note.h"

namespace tq {

class frmTonquill;

// Bar `nBar` (1 = the first) of the rest exercise: the visible symbols in
// use between bar lines nBar - 1 and nBar make exactly one bar of the metre
// (rest_rules.h CheckRestBar). A bar beyond the bar lines fails unmarked.
bool CheckBarFilled(int nBar, const ControlArray<BarLine>& objBar, ControlArray<tq::Note>& objNote, int nKind,
                    int nUnit);

// Staff `nStaff`'s visible symbols in use make exactly one bar of the metre.
bool CheckStaffFilled(int nStaff, ControlArray<tq::Note>& objNote, int nKind, int nUnit);

void CalculateAddRest(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime);

void CalculateAddRestPerStaff(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<Metre>& objTime);

}  // namespace tq
