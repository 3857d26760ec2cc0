#pragma once
// The graders of lessons 80, 81 and 85 (add_bar_lines.h).
//
// Lesson 80: a bar line of the student's counts as after a note when it
// stands where the bar-line tool puts it between that note and the next
// (BarLineLeftBetween), or at staff 1's end less 30 twips after the last
// note; it is right when the notes up to it fill whole bars, a triplet's
// eighths counting two thirds each. Each right
// bar line, the closing one included, earns 100 divided by the number of
// bar lines the student has in place, and each bar line too many or too few
// costs 100 divided by the number of bars; the score has no lower limit.
// A wrong bar line turns red with "Incorrect Bar line position."; once the
// student has placed any bar line, the last note of a bar with no bar line
// after it turns red with "Missing bar line.", unless a wrong bar line a
// note or more early or late stands for it.
//
// Lessons 81 and 85: the student's time signature tmMeter(2) is right when
// it is the hidden tmMeter(1), beat count and value alike, or another of
// the metres the lesson draws in which a textbook writes the given rhythm
// just so: a bar as long, every note and rest keeping to its beats
// (BeatPlan), every beamed group where it beams and short neighbours inside
// one quarter (the bar of 3/8, a compound beat) under one beam, and
// triplets only in simple time. Right scores 100; else both turn red with
// "Incorrect Time Signature." and the score is 0.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/metre.h"
#include "symbols/note.h"

namespace tq {

class frmTonquill;

// The number written over beam `nBeam`: the caption of the first label of
// objLabel that is the beam's number (IsTupletNumberOf: at its first and last
// items' centre, raised to 15 twips, on its staff), read as a whole number;
// 0 when none is.
int GetTupletNumber(int nBeam, const ControlArray<BeamMusic>& objBeam, const ControlArray<Label>& objLabel);

void CalculateAddBarLines(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                          const ControlArray<Metre>& objTime, const ControlArray<BeamMusic>& objBeam,
                          const ControlArray<Label>& objLabel);

void CalculateAddMeter(frmTonquill& frm, ControlArray<Metre>& objTime);

}  // namespace tq
