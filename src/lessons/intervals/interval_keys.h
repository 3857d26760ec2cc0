#pragma once
// Lesson 49, the keys that hold an interval: three intervals A, B and C, each
// from the tonic of a major key up to a degree of its scale, one clef an
// exercise (treble, bass, tenor, alto); the student names, in the answer
// column of each interval, every key that holds it as rows "numeral of key"
// with the Roman Numbers and Letter Names palettes. A click on a column label
// picks the column filled next.
//
// Interval i stands on staff segment i + 1: its lower note NoteSymbol(2i - 1)
// and its upper note NoteSymbol(2i), both tagged i + 1. Its column's rows are
// LineBase 10(i - 1) + 1 .. 10i; a numeral stands on a row at Left = X1,
// Top = Y1 - 330, a key name at Left = X1 + 1000, Top = Y1 - 300.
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

// A key that holds an interval, and the degree its lower note is there.
struct KeyOfInterval {
    int key;   // -7..7
    int mode;  // 0 major, 1 harmonic minor
    int degree;
    bool operator==(const KeyOfInterval&) const = default;
};

// Every key within -7..7, major or harmonic minor, in which the lower note
// (letter 1..7, written accidental) is a degree of the scale and the upper
// note's letter carries the upper note's written accidental (a natural sign
// reads as none). Keys from the most flats up, major before minor.
std::vector<KeyOfInterval> KeysHoldingInterval(int lowerLetter, int lowerAccidental, int upperLetter,
                                               int upperAccidental);

// How many answer rows a column has: an interval that more keys hold cannot
// be asked.
inline constexpr int kIntervalKeyRows = 10;

// Lays out one exercise of lesson 49.
void SetupNameIntervalKeys(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                           ControlArray<BarLine>& Bar, ControlArray<Label>& lblAs, ControlArray<Staff>& StaffLines,
                           ControlArray<Line>& LineBase, ControlArray<MusicKey>& ChordRoman,
                           ControlArray<MusicKey>& ChordSymbol, ControlArray<Label>& lblMusic);

// Grades lesson 49. For each key that holds interval i, the first row of
// column i (top down) holding a numeral of the key's degree and, 30 twips
// below it, a name of that key (its sharp or flat mark fitting the tonic)
// answers it. The interval scores 33.334 when every one of its keys is
// answered and its column holds no other numeral or key name; else both its
// notes turn red "Incorrect number of key names.". Key names and numerals
// that answer nothing turn red "Missing chord name." and "Missing technical
// name.".
void CalculateNameIntervalKeys(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                               ControlArray<Line>& LineBase, ControlArray<Staff>& StaffLines,
                               ControlArray<MusicKey>& ChordRoman, ControlArray<MusicKey>& ChordSymbol);

}  // namespace tq
