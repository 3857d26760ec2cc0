#pragma once
// Lessons 79, 83, 86 and 87: one row of six staff segments, two time
// signatures each followed by two bars. In 79 (simple metres) and 87 (simple
// or compound) the bars are empty, for the student to write a two-bar
// rhythm under each time signature; in 83 (simple) and 86 (simple or
// compound) each bar holds quarter notes with a grouping box under each, for
// the student to beam into one complete bar. The two metres differ; a metre
// whose bars the given quarters could never fill is drawn again. The
// instruction stays the lesson's title. Graded by write_rhythm_check.h.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/metre.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The width of each bar's staff segment as the row is laid out: the bars of
// 79 and 87 widen from it as the notes written in them need.
inline constexpr double kWrittenBarWidth = 3100;

// The quarter notes given on bar staff `staff` (2, 3, 5 or 6) of lesson 83
// or 86 when its time signature lasts `barQuarters` quarter notes.
int GivenQuarters(int lesson, int staff, double barQuarters);

void SetupWriteRhythm(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam,
                      ControlArray<Label>& objLabel);

void SetupGroupRhythm(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam,
                      ControlArray<Label>& objLabel);

}  // namespace tq
