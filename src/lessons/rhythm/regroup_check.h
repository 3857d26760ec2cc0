#pragma once
// The grader of lesson 88 (add_bar_lines.h): the rhythm given on staff 1 is
// copied onto staff 2 under the other time signature tmMeter(2), with the
// beams of that metre. The copy is read against the given rhythm note for
// note, a note changed, left out or added costing only its own place; the
// copied notes are judged by their beams at the times of the notes they
// copy (note_grouping.h). Each beat of the given rhythm earns an equal
// share of 100 when its notes are copied with their values, nothing is
// added in it and nothing in it is grouped against the beat, whatever
// stands before it; a note the rhythm does not have costs the beat it
// stands in (after the whole rhythm, its last). A wrong or added note, or
// the copied note beside a note left out, turns red "Incorrect note value.";
// a bar of the copy, as its notes stand in the bars (BarsOfCopy), that does
// not hold one bar of the metre turns red "Incorrect Rhythms." on its notes
// past its end (its last note where it falls short) and on tmMeter(2);
// notes grouped against the beat turn red "Incorrect Note grouping.", and
// tmMeter(2) with them where no bar is wrong.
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
