#pragma once
// Beam lines in the grouping lessons: the student ticks the boxes under a run
// of notes and presses Beam to give each one beam line more (half its value)
// or Flag to take one away (double it). Notes under one beam change together
// with their beam; notes of different beams, or beamed and unbeamed notes,
// cannot be ticked together. Beams here live in column 3 with the stems-up
// flag set whatever the stems, at Top 715.
//
// Refusals, before anything changes, as critical message boxes with OK:
// "Wrong Order of Selection" (the ticks do not form one run) and "Wrong
// Selection" (the ticked notes are not under one beam). No tick, or a tick
// over no note only: nothing changes and the ticks stay.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/beam_music.h"
#include "symbols/note.h"

namespace tq {

// Beam: every ticked note's value is halved (a note at the shortest code, 7,
// keeps its value). A single unbeamed note shows its flag; notes under a beam
// have every item of that beam recomputed from the new values; two or more
// unbeamed notes join a new beam (none when every beam index is in use).
// Then every box is enabled and unticked. Nothing without a staff.
void BeamAddEx(const ControlArrayBase& objStaff, ControlArray<CheckBox>& objCheck, ControlArray<BeamMusic>& objBeam,
               ControlArray<tq::Note>& objNote);

// Flag: every ticked note shorter than a quarter doubles its value. A single
// unbeamed note shows its flag; a beam holding the ticked notes dissolves:
// all its notes become quarters with their flags shown, and it goes with its
// tuplet number (objLabel). Then every box is enabled and unticked.
void BeamRemoveEx(ControlArray<CheckBox>& objCheck, ControlArray<BeamMusic>& objBeam,
                  ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel);

}  // namespace tq
