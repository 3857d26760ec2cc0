#pragma once
// Lessons 80, 81, 85 and 88: one staff of random rhythm (random_rhythm.h) in
// a random time signature. Lesson 80 shows the time signature and no bar
// line, for the student to add the bar lines; lessons 81 (simple metres) and
// 85 (simple or compound) show the bar lines and hide the time signature as
// tmMeter(1), for the student to build it on the time palette (it becomes
// tmMeter(2)); lesson 88 shows the rhythm in 3/4 or 6/8 over an answer staff
// in the other metre. The instruction stays the lesson's title.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/metre.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// A metre as tmMeter holds it: the kind (1..6 for 2, 3, 4, 6, 9, 12 beats)
// and the beat's value code.
struct MetreDraw {
    int pulses = 0;
    int value = 0;
    bool operator==(const MetreDraw&) const = default;
};

// The metre of an exercise of `lesson` at exercise counter `counter`, drawn
// from the lesson's ranges and then set right where it would be unusual
// (2/8 becomes 2/4; in the bar-line lessons also 3/2 and 4/2 become 2/2,
// 9/4 and 12/4 become 4/4). Serves lessons 79-88.
MetreDraw DrawMetre(int lesson, int counter);
// Whether DrawMetre can give m in `lesson`: the metres the lesson teaches.
bool LessonDrawsMetre(int lesson, MetreDraw m);

// The templates of the one-staff rhythm exercises: a staff 13000 twips wide,
// notes 350 wide without indent, beams 2000 wide at Top 715, bar lines 90
// wide, small italic tuplet numbers at Top 500, time signatures 350 wide.
void SetRhythmTemplates(ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar, ControlArray<Metre>& objTime,
                        ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam, ControlArray<Label>& objLabel);

// Loads time signature `index` with metre m, 350 twips below the staff's
// top, its figures kWhiteBeforeFigures white pixels after the left end of
// the staff's lines (hidden until shown).
Metre& LoadMetre(ControlArray<Metre>& objTime, int index, const Staff& staff, MetreDraw m);

void SetupAddBarLines(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam,
                      ControlArray<Label>& objLabel);

}  // namespace tq
