#pragma once
// Lesson 65, the keys that hold a triad: three root-position triads A, B
// and C with written accidentals, one clef an exercise (treble, bass, tenor,
// alto); the student names, in the answer column of each triad, every key
// that holds it as rows "numeral of key" with the Roman Numbers and Letter
// Names palettes. A click on a column label picks the column filled next.
//
// Triad b stands on staff segment b + 1 (its notes tagged b + 1); its
// column's rows are LineBase 5(b - 1) + 1 .. 5b, a numeral standing on a row
// at Left = X1, Top = Y1 - 330, a key name at Left = X1 + 1000,
// Top = Y1 - 300.
#include <vector>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// A written note of a triad: its letter (1..7) and its accidental as written
// on a staff without key signature (0 none, 1 sharp, 2 flat, 4 double sharp;
// a natural sign reads as none).
struct SpelledNote {
    int letter;
    int accidental;
    bool operator==(const SpelledNote&) const = default;
};

// A key that holds a triad, and the degree the triad stands on there.
struct KeyOfTriad {
    int key;   // -7..7
    int mode;  // 0 major, 1 harmonic minor
    int degree;
    bool operator==(const KeyOfTriad&) const = default;
};

// Every key within -7..7, major or harmonic minor, whose triad on some
// degree is spelled by exactly these three notes (in any order), keys from
// the most flats up, major before minor. A major or minor triad lies in at
// most five keys, a diminished one in three, an augmented one in one; fewer
// where the others lie beyond seven sharps or flats.
std::vector<KeyOfTriad> KeysHoldingTriad(const std::vector<SpelledNote>& notes);

// Lays out one exercise of lesson 65: three different keys from -6..6, each
// triad on a random degree of the major or minor key, written by CreateTriad.
void SetupNameTriadKeys(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                        ControlArray<BarLine>& Bar, ControlArray<Label>& lblAs, ControlArray<Staff>& StaffLines,
                        ControlArray<Line>& LineBase, ControlArray<MusicKey>& ChordRoman,
                        ControlArray<MusicKey>& ChordSymbol, ControlArray<Label>& lblMusic);

// Grades lesson 65. In each column, the first numeral on a row and the first
// key name on that row 30 twips below it form the row's pair; a pair names
// the triad on that degree of that key (the leading note raised in minor, the
// key name's sharp or flat mark judged) and must spell the written triad,
// else both turn red "Incorrect scale or degree.". Two key names of one key
// on a column's rows are both red "Duplicate chord found.". A column scores
// 33.334 when it has no wrong pair and no duplicate and names exactly the
// keys within -7..7 that hold its triad; else the triad's notes turn red
// "Incorrect association or wrong number of answers.". Key names and
// numerals in no pair turn red "Missing scale." and "Missing degree.".
void CalculateNameTriadKeys(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                            ControlArray<Line>& LineBase, ControlArray<Staff>& StaffLines, ControlArray<Label>& lblAs,
                            ControlArray<MusicKey>& ChordRoman, ControlArray<MusicKey>& ChordSymbol);

}  // namespace tq
