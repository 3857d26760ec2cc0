#pragma once
// Lessons 38, 42 and 45: four staves of thirteen given notes under thirteen
// interval names; the student writes on each given note the note that forms
// its column's interval above it (lesson 45: below it on even exercises).
//
// Given note j stands in row k = (j - 1) / 13 + 1 and column
// c = j - 13 (k - 1): NoteSymbol2(j) on StaffLines(k), tagged k, under the
// name lblLetter(c). The notes of a row are the tonic of the row's major key;
// the four rows have four different keys, each one on whose tonic every
// column's interval can be written (no triple flat is ever asked for). Lessons 38 and 42 write exercise 2
// in the bass clef, the others in the treble clef; lesson 45 gives its rows
// the treble, tenor, alto and bass clef.
#include <QString>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The accidental of a major key's tonic: flat from two flats, sharp from six
// sharps, else none.
int TonicAccidentalOfMajor(int key);

// Whether a note written on the tonic of major key `key`, `name` above it
// (below it when `below`), can be spelled with one of the accidentals a note
// carries (none, sharp, flat, double flat, double sharp), read as the
// checkers read the pair: a diminished third above G flat would need a
// triple flat.
bool IntervalWritableOnTonic(int key, const QString& name, bool below, int term);

// Lays out an exercise: the four staves and clefs, bar line c through the
// four staves and name label c over column c (each 1000 twips right of the
// one before), and the 52 given notes. Lesson 45 writes its instruction,
// ABOVE on odd exercises and BELOW on even ones, where the given notes
// stand an octave higher and no column asks a diminished unison (its only
// note on the given note's step would stand above it).
void SetupWriteIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                         ControlArray<Clef>& objClef, ControlArray<BarLine>& objBar, ControlArray<Label>& objLabel,
                         ControlArray<Staff>& objStaff);

// Grades the student's notes in use: a note answers the given note whose Tag
// and Left it shares; the first such note by index answers it, and its pair
// turns black (1.924 points) when it names the column's interval in the
// instruction's direction (ABOVE unless the instruction says "below"),
// never standing on the wrong side of the given note (a unison below is
// named up from the written note, a plain head under the given note's
// sign), or red "Incorrect Interval." when not. A further note on an
// answered given note is red "Incorrect Interval." and earns nothing; a
// given note that no note answers is red "Missing Interval.". A student's
// note on no given note keeps its colour.
void CalculateWriteIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                             ControlArray<Clef>& objClef, ControlArray<Label>& objLabel,
                             ControlArray<Staff>& objStaff);

}  // namespace tq
