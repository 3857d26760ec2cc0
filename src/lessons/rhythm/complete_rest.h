#pragma once
// Lesson 89: four bars in a row, each on its own staff segment after a
// segment with its own time signature (no two alike), each holding one
// given note, all four the same value (eighth or sixteenth) at the same
// place (the bar's start or 2500 twips in). The student completes every bar
// with rests. The instruction stays the lesson's title.
//
// Staves 1, 3, 5, 7 carry the time signatures tmMeter(1..4); staves 2, 4,
// 6, 8 are the bars, closed by Bar(1..4); bar k's symbols are tagged 2k.
#include <array>

#include "lessons/rhythm/add_bar_lines.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/metre.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// Four metres of lesson 89, pairwise different, each drawn from the lesson's
// ranges and set right as DrawMetre does.
std::array<MetreDraw, 4> DrawFourMetres(int counter);

void SetupCompleteRest(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                       ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff);

}  // namespace tq
