#pragma once
// Lesson 50, intervals found in a key: a task names a key and a kind of
// interval ("minor thirds"), and the student writes as many different
// intervals of that kind as the key holds (one to five), one on each empty
// staff segment, each from two notes of the key with every accidental of the
// key written on the note itself.
//
// Answer segments are StaffLines 2 .. n + 1, segment 1 carries the clef; a
// note the student writes on a segment carries its number as its Tag. The
// key stands in ChordSymbol(1) after the task (lblMusic(1)); the hidden
// template lblMusic(0) keeps the kind for the checker.
#include <QString>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The task for `count` intervals (1..5) of `kind`, up to the key name that
// follows it: "Write a minor third that is found in the key of ",
// "Write two different minor thirds that are found in the key of ", ...
QString WriteIntervalsInKeyTask(const QString& kind, int count);

// Lays out one exercise of lesson 50.
void SetupWriteIntervalsInKey(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                              ControlArray<BarLine>& Bar, ControlArray<Staff>& StaffLines,
                              ControlArray<MusicKey>& ChordSymbol, ControlArray<Label>& lblMusic);

// Grades lesson 50, segment by segment: the first two notes in use on the
// segment (by index) must form the asked kind, each carry exactly the
// accidental the key (major, or harmonic minor) gives its letter, and not
// repeat the letters of an earlier right segment (in either order, in any
// octave). A right segment adds 100 / n + 0.0001 and its two notes turn
// black; a wrong one turns its notes (at most two) red "Incorrect
// Interval.". A third note is left alone.
void CalculateWriteIntervalsInKey(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                                  ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                                  ControlArray<MusicKey>& ChordSymbol);

}  // namespace tq
