#pragma once
// What the interval generators share: the clef each exercise is written in,
// and the steps that put a loaded copy of a template on show.
#include <vector>

#include "lessons/show_control.h"
#include "platform/control.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// Where intervals stand in a row of items 1000 twips apart, a bar line
// between two of them stands this far left of its template place: the
// accidentals of the next interval's close notes step further left than a
// second's sign and side-by-side head reach right, so at its template place
// the line all but touches the signs after it. Where the notes beside it
// still crowd it, CentreBarLinesBetweenIntervals moves it further.
inline constexpr double kItemBarLineLead = 30;

// Moves each shown bar line of a row of intervals that stands within four
// pixels of the notes on one side (those at the height of its ink) away
// from them, by whole pixels, as far as that side needs but never past the
// middle of the white between the notes on both sides: the signs of close notes reach far left of some
// intervals, a second's head beside the other far right of others, so no
// one place keeps every line clear. `notes` are the row's given notes; a
// bar line with room on both sides, or without notes on both, stays.
void CentreBarLinesBetweenIntervals(ControlArray<BarLine>& bars, const std::vector<const Note*>& notes);

// The clef of an exercise: its kind and the Top of the clef template, the
// step offset of the notes (a letter stands that many steps higher than in
// the treble clef; alto and tenor by the C clef's place), and the Top of the
// key-signature template.
struct ExerciseClef {
    int clef;         // 0 treble, 1 bass, 2 C clef
    double top;       // of ClefSymbol(0)
    int stepOffset;
    double keyTop;    // of KeySign(0); 0 where the lesson shows no signature
};

// Lessons 37, 43 and 52: exercise 2 bass, 3 alto, 4 tenor, any other treble.
ExerciseClef HarmonicClef(int exercise);
// Lessons 38 and 42: exercise 2 bass, any other treble.
ExerciseClef WrittenIntervalClef(int exercise);
// Lesson 45, by row: 2 tenor, 3 alto, 4 bass, any other treble.
ExerciseClef WrittenIntervalRowClef(int row);
// Lessons 39 and 48: exercise 2 bass, any other treble.
ExerciseClef MelodicClef(int exercise);
// Lessons 49, 50 and 51: exercise 2 bass, 3 tenor, 4 alto, any other
// treble.
ExerciseClef KeyIntervalClef(int exercise);
// Lesson 44's given clef by its draw 0..3: bass, treble, tenor, alto.
ExerciseClef DrawnGivenClef(int draw);

// Snaps note `Index` of `objNote`, placed by the generator, onto its step of
// `objStaff` with its stem and leger lines, as a note dropped there would
// be (the grab point is 0 while a generator runs).
void SnapOntoStaff(frmTonquill& frm, int Index, ControlArray<Note>& objNote, const Staff& objStaff);

// Shows a bar line across `objStaff` (one segment at its top line), in
// front.
void ShowBarOnStaff(BarLine& objBar, const Staff& objStaff);

}  // namespace tq
