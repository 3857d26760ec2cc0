#pragma once
// The interval-naming lessons: the student names given intervals with tiles
// of the intervals palette, one tile on each item's answer line (number
// buttons put the tiles, quality tools rewrite them), and the names follow
// the player's interval terminology.
//
//   37, 43  thirteen harmonic intervals in a row on one staff, each on the
//           tonic of a major key (37: keys of up to four sharps or flats,
//           major, minor and perfect intervals; 43: every key, diminished
//           and augmented too, in treble, bass, alto and tenor clef by
//           exercise)
//   39      sixteen melodic intervals on two staves, each from the tonic of
//           its own key under that key's signature
//   48      a line of sixteen notes in one key; line i names the step from
//           note i to note i + 1
//   52      five harmonic intervals of one major or harmonic minor key, and
//           the key named on the "Key:" line with the letter-names palette
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The in-use columns of the interval tiles (lblLetter) and of lesson 52's
// key name.
constexpr int kIntervalTileColumn = 1;
constexpr int kIntervalKeyNameColumn = 3;

// Lays out an exercise of lesson 37 or 43: staff and clef 1 (the clef by
// exercise: 1 treble, 2 bass, and in lesson 43 3 alto and 4 tenor), and for
// item m = 1..13 bar line m, the tonic NoteSymbol(m), the upper note
// NoteSymbol2(m) and answer line LineBase(m), each 1000 twips right of the
// one before.
void SetupNameIntervals(frmTonquill& frm, ControlArray<Note>& objLower, ControlArray<Note>& objUpper,
                        ControlArray<Clef>& objClef, ControlArray<BarLine>& objBar, ControlArray<Line>& objLine,
                        ControlArray<Label>& objTile, ControlArray<Staff>& objStaff);

// Lays out an exercise of lesson 39 or 48 (exercise 1 treble, 2 bass).
// 39: two staves; item i = 1..16 is the key signature KeySign(i), bar line
// i, the tonic NoteSymbol(i), the upper note NoteSymbol2(i) and answer line
// i, eight to a staff. 48: one staff with the signature KeySign(1) and the
// final bar line, the notes NoteSymbol(1..16), and answer line i between
// notes i and i + 1.
void SetupNameMelodicIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                               ControlArray<Clef>& objClef, ControlArray<BarLine>& objBar,
                               ControlArray<Line>& objLine, ControlArray<Label>& objTile,
                               ControlArray<Staff>& objStaff, ControlArray<Accidental>& objKey,
                               BarLine* objFinal = nullptr);

// Lays out an exercise of lesson 52: staff and clef 1 (1 treble, 2 bass,
// 3 alto, 4 tenor by exercise), no key signature; for item w = 1..5 bar line
// w, the lower note NoteSymbol(w), the upper note NoteSymbol2(w) a second to
// a seventh above it, each with its own accidental in the drawn key, and
// answer line LineBase(w), each 1000 twips right of the one before; the
// key's answer line lnLeger(1) under the label lblMusic(1) "Key:". The key
// asked is the KeyScale of ChordSymbol(0), its mode the ScaleMode of
// ChordRoman(0) (0 major, 1 minor). The notes of the first items take seven
// different degrees, so that the five intervals hold the whole scale and
// one key alone holds them all.
void SetupNameIntervalsAndKey(frmTonquill& frm, ControlArray<Note>& objLower, ControlArray<Note>& objUpper,
                              ControlArray<Clef>& objClef, ControlArray<BarLine>& objBar, ControlArray<Line>& objLine,
                              ControlArray<Label>& objTile, ControlArray<Staff>& objStaff,
                              ControlArray<MusicKey>& objKeyName, ControlArray<Label>& objLabel,
                              ControlArray<Line>& objKeyLine);

// Grades lessons 37, 39, 43, 48 and 52. The first interval tile in use on an
// item's answer line answers the item: its notes turn black when it names
// the interval, red with "Incorrect Interval." when not (48: the item's
// first note only, "Incorrect Interval this to next note."); a further tile
// on that line turns red with "Incorrect Interval." and earns nothing; an
// item without a tile is "Missing Interval.". Lesson 52 also judges the key
// name in use against the key of ChordSymbol(0) and the mode of
// ChordRoman(0); the key step runs only when objLeger and objKeyName are
// given.
void CalculateNameIntervals(frmTonquill& frm, ControlArray<Note>& objLower, ControlArray<Note>& objUpper,
                            ControlArray<Clef>& objClef, ControlArray<Label>& objTile, ControlArray<Line>& objLine,
                            ControlArray<Staff>& objStaff, ControlArray<Accidental>* objKey = nullptr,
                            ControlArray<Line>* objLeger = nullptr, ControlArray<MusicKey>* objKeyName = nullptr);

}  // namespace tq
