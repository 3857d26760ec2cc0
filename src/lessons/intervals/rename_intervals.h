#pragma once
// Lessons 40, 41, 44, 46 and 47: thirteen items on two rows of staff
// segments. The upper row holds the given intervals (lesson 41: a given note
// under an interval name), the lower row the student's changed intervals,
// and the answer lines under each row the names.
//
//   40  name the given interval, write its inversion below, name it
//   41  write above each given note the named interval, its inversion below,
//       and name the inversion
//   44  as 40, the given clef drawn at random; the inversion goes below in
//       the clef the instruction names, which the student writes first
//   46  name the given interval, write it below with its upper note changed
//       enharmonically, name the result
//   47  as 40 with compound intervals (a ninth up to a double octave)
//
// Item i = 1..13 owns the upper segment StaffLines(i + 1) and the lower
// segment StaffLines(i + 15); segments 1 and 15 hold the clefs. Its given
// notes are NoteSymbol2(2i - 1) (lower) and NoteSymbol2(2i) (upper), lesson
// 41 the one note NoteSymbol2(i), each tagged i + 1. The name of the given
// interval goes on LineBase(i), that of the changed one on LineBase(i + 13)
// (lesson 41: its only line, LineBase(i), on the lower row).
#include <QString>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The in-use column of the interval-name tiles of lessons 40, 41, 44, 46
// and 47.
constexpr int kRenameTileColumn = 1;

// The alteration draw r (0..3) of lessons 40, 41, 44 and 47 applied to the
// accidental `fromKey` (0 none, 1 sharp, 2 flat) that the tonic's major key
// gives the upper note `distance` steps above it: 0 keeps the major or
// perfect interval, 1 makes it minor (diminished when perfect), 2
// diminished for a second, third, sixth or seventh, 3 augmented.
int AlteredUpperAccidental(int fromKey, int distance, int r);

// Lesson 46's accidental of the upper note `letter` (1 C .. 7 B) at
// `distance` steps from two draws r1 and r2 (0 or 1): sharp or flat (an
// octave only flat), or on C, E, F and B also natural, so that the note can
// be spelled again with another letter.
int EnharmonicUpperAccidental(int letter, int distance, int r1, int r2);

// Lesson 47's distance of the upper note from the draw d (0..7) and the
// lower note's letter L, and the draw `rnd` in [0, 1) taken when d + L > 8:
// 8..14 steps, never more than 15 - L.
int CompoundDistance(int d, int letter, double rnd);

// The word of lesson 44's instruction for draw c1 (0 "Tenor", 1 "Treble",
// 2 "Bass", 3 "Alto").
QString InversionClefWord(int c1);

// Lays out an exercise. objWords (lesson 41) receives the interval names to
// write, objGivenClef (lesson 44) the given clef.
void SetupRenameIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                          ControlArray<Clef>& objClef, ControlArray<BarLine>& objBar, ControlArray<Line>& objLine,
                          ControlArray<Label>& objTile, ControlArray<Staff>& objStaff,
                          ControlArray<Label>* objWords = nullptr, ControlArray<Clef>* objGivenClef = nullptr);

// Grades lessons 40, 44, 46 and 47: for each item the given interval's
// name (2.57), the changed interval's notes (2.57) and its name (2.57).
// objGivenClef is lesson 44's given clef.
void CalculateRenameIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                              ControlArray<Clef>& objClef, ControlArray<Label>& objTile, ControlArray<Line>& objLine,
                              ControlArray<Staff>& objStaff, ControlArray<Clef>* objGivenClef = nullptr);

// Grades lesson 41: for each item the note written above the given note
// (2.57), the inversion's notes (2.57) and the inversion's name (2.57).
void CalculateWriteAndRenameIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                                      ControlArray<Clef>& objClef, ControlArray<Label>& objTile,
                                      ControlArray<Line>& objLine, ControlArray<Staff>& objStaff,
                                      ControlArray<Label>& objWords);

}  // namespace tq
