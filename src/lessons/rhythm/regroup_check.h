#pragma once
// The grader of lesson 88 (add_bar_lines.h): the rhythm given on staff 1 is
// copied onto staff 2 under the other time signature tmMeter(2), with the
// beams of that metre. The student's notes are walked from left to right:
// each must have the value of the given note in its place, a beamed group
// worth one beat must fill a beat, and two notes shorter than a quarter that
// begin a beat, and both lie in it, must be beamed (a note that runs on past
// the beat is never beamed to the one before). Every beat completed before
// the first fault earns an equal share of 100. A wrong value (or a note
// beyond the given ones) turns red "Incorrect note value."; a wrong grouping
// turns the two notes and tmMeter(2) red "Incorrect Note grouping.".
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/metre.h"
#include "symbols/note.h"

namespace tq {

class frmTonquill;

void CalculateRegroup(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime, const ControlArray<BeamMusic>& objBeam);

}  // namespace tq
