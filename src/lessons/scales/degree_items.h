#pragma once
// The items of lessons 13-15, "Add the following note ...": twelve staves in
// two rows of six, each with its clef and, under it, a degree, the word "of"
// and a key name; and what their checkers share in judging the note that
// the student writes on a staff for its item.
#include <vector>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// Rows of key items, each a staff with its clef and key: the gap between two
// staves of a row, and how far a bass clef stands above and its key
// signature below where the treble clef's would stand.
inline constexpr double kColumnGap = 200;
// The key-signature lessons (9-12) set eight short staves in a row, their
// lines long enough for seven signs and white after them: from one staff
// to the next.
inline constexpr double kSignatureColumnStep = 1715;
inline constexpr double kBassClefRise = 290;
inline constexpr double kBassSignDrop = 150;

// Odd exercise counters ask for the bass clef.
inline bool BassClefAsked(int counter) { return counter % 2 != 0; }

// Which degrees an exercise asks.
enum class DegreesAsked {
    TonicOrDominant,  // I or V, even chances
    Any,              // I..VII, even chances
};

// Where a key item stands: twips across and down from the first item.
struct KeyItemPlace {
    double across;
    double down;
};

// Loads item i (from 1) of a grid of key items `columns` wide, `columnStep`
// twips apart: its staff, its clef (the bass clef in odd exercises) and its
// key name, the key drawn uniformly from -nWidestKey..nWidestKey and, from
// exercise 6, the mode by even chances. Before the first item the caller
// sets the mode of the exercise on objKey(0).
KeyItemPlace LoadKeyItem(int nExerciseCounter, int i, int columns, double columnStep, int nWidestKey,
                         ControlArray<Staff>& objStaff, ControlArray<tq::Clef>& objClef, ControlArray<MusicKey>& objKey);

// Lays out an exercise of twelve items: keys drawn uniformly from
// -nWidestKey..nWidestKey, major in exercises 1 and 2, minor in 3 and 4,
// either by even chances from exercise 5; the treble clef in exercises 1, 3
// and 5, the bass clef in 2, 4 and 6. A minor item's degree is read in the
// harmonic minor: its leading note is raised. The student's key-signature
// signs and notes of the last exercise are cleared with everything else.
void LayOutDegreeItems(frmTonquill& frm, int nWidestKey, DegreesAsked degrees, ControlArray<MusicKey>& objKey,
                       ControlArray<Staff>& objStaff, ControlArray<Accidental>& objKeySign,
                       ControlArray<tq::Clef>& objClef, ControlArray<tq::Note>& objNote,
                       ControlArray<MusicKey>& objDegree, ControlArray<Label>& objOf);

// A note the student wrote, and the item whose staff it stands on.
struct ItemNote {
    int note;
    int item;
};

// The notes in use of `objNote`, lowest index first, with the item each
// stands on (by its Tag) when that item is one of 1..objDegree's highest
// index with its key, degree, staff and clef loaded; notes on no item are
// left out.
std::vector<ItemNote> NotesOnItems(const ControlArray<tq::Note>& objNote, const ControlArray<MusicKey>& objKey,
                                   const ControlArray<MusicKey>& objDegree, const ControlArray<Staff>& objStaff,
                                   const ControlArray<tq::Clef>& objClef);

// The letter 1..7 (C..B) of the degree that item `item` asks: the degree is
// copied onto the item's key name, whose chord on that degree has it as its
// bass.
int AskedLetter(ControlArray<MusicKey>& objKey, const ControlArray<MusicKey>& objDegree, int item);

// Whether note `note` stands on a step of letter `letter` on its item's
// staff under the item's clef. Only measures: the note does not move.
bool NoteOnLetter(frmTonquill& frm, ControlArray<tq::Note>& objNote, int note, const Staff& staff,
                  const tq::Clef& clef, int letter);

}  // namespace tq
