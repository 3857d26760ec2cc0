#pragma once
// The grader of lessons 79, 83, 86 and 87 (write_rhythm.h): every staff
// segment that holds notes is one bar of its time signature (staves 1-3
// tmMeter(1), 4-6 tmMeter(2)). A bar earns 25 when its notes, a tuplet's
// counted at their real length, fill exactly one bar; its beamed groups
// close on the beat they belong to; a short note that begins a beat is
// beamed with the next; and its rhythm differs from the staff before it.
// A failing bar turns its time signature red "Incorrect Rhythms."; the notes
// at fault turn red "Incorrect Note grouping." or, in beats of a half note
// and longer, "Incorrect Note value.".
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
