#pragma once
// The grader of lessons 79, 83, 86 and 87 (write_rhythm.h): every staff
// segment that holds notes is one bar of its time signature (staves 1-3
// tmMeter(1), 4-6 tmMeter(2)), judged on its own. A bar earns 25 when its
// notes, a tuplet's counted at their real length, fill exactly one bar; its
// notes are beamed as a textbook beams them (note_grouping.h), with no short
// note left flagged on a beat before a flagged note; and its rhythm differs
// from the staff before it. A failing bar turns its time signature red
// "Incorrect Rhythms." and shows where it fails: notes grouped against the
// beat red "Incorrect Note grouping." (in beats of a half note and longer, a
// beam that stops short of its beat before a short note "Incorrect Note
// value."), the notes past the bar's end, or the last note of a bar that
// falls short, red "Incorrect Rhythms." before any other reason, and every
// note of a repeated bar red "Incorrect Rhythms.".
#include <QString>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/beam_music.h"
#include "symbols/metre.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The ticks a tuplet number changes its beamed group of `sum` ticks by
// (halves rounded to even): "2" adds half, "5" and "7" take a fifth and a
// seventh (two fifths and three sevenths in compound metres, kinds 4-6),
// any other number n takes 1/n; a caption that reads 0 changes nothing.
int TupletCorrection(const QString& caption, int sum, int metreKind);

void CalculateWriteRhythm(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<Metre>& objTime,
                          const ControlArray<Staff>& objStaff, const ControlArray<BeamMusic>& objBeam,
                          const ControlArray<Label>& objLabel);

}  // namespace tq
