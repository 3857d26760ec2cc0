#pragma once
// Text tiles that a palette button puts at once on the first free answer
// line: letter names, tones, key relations, interval numbers and qualities,
// inversions and cadences. Each is a new element of a label array, loaded as
// a copy of its template and marked in use; the canvas then drags and erases
// it like any tile.
//
// Every adder follows the same steps: a kind below its lowest adds nothing;
// no answer line (for letters and tones: no note) adds nothing; the call goes
// on while the tile array's highest index is below the adder's room limit or
// one of slots 1..n is free; the tile goes on the lowest line c = 1..n on
// which no tile in use stands (by the adder's own test), in the first slot
// that is neither in use nor loaded; adders with a slot limit add nothing when
// that slot is above n. Nothing is reported.
#include <array>

namespace tq {

class ControlArrayBase;
class Label;
class Line;
template <class T>
class ControlArray;

// The seven coloured models of the letter tiles, C to B (the letter palette's
// lblLetterName(0) to (6)).
using LetterModels = std::array<const Label*, 7>;

// Letter index 1..7 (C..B): a tile with the look and caption of its model, on
// the line under note c (n is the note array's highest index); Top 465 above
// the line. Room for 20; the tile's Left alone tells its line. Column 2.
void AddLetterTile(const LetterModels& models, ControlArray<Label>& objTile, const ControlArray<Line>& objLine,
                   const ControlArrayBase& objNote, int nLetterIndex);

// Kind 1 whole tone "WT", 2 chromatic "CS", 3 diatonic semitone "DS": 200
// twips right of the line's start, at the height of line element 0. Needs a
// note loaded; room for 8 (the slots of lines 1..n stay usable). Column 2.
// Clears the drag flag at its end unless it found no note.
void AddToneLabel(int nKind, const ControlArray<Line>& objLine, const ControlArrayBase& objNote,
                  ControlArray<Label>& objTile);

// Relation 1..8 ("Relative Major" .. "Enharmonic of Relative Minor"), its
// number as Tag; any other relation keeps the template's caption and Tag.
// Column 2.
void AddKeyRelation(ControlArray<Label>& objTile, const ControlArray<Line>& objLine, int nRelation);

// Number 1..8 ("U", "2" .. "8"). Room for 20 and a slot limit. Column 1.
void AddIntervalNumber(ControlArray<Label>& objTile, const ControlArray<Line>& objLine, int nNumber);

// Quality 1 major, 2 minor, 3 diminished, 4 augmented, captioned in the
// player's interval terminology; 300 twips right of the line's start. Room
// for 20 and a slot limit. Column 3.
void AddIntervalQuality(ControlArray<Label>& objTile, const ControlArray<Line>& objLine, int nQuality);

// Position 0 "Root", 1 "First", 2 "Second", 3 "Third". Room for 20 and a slot
// limit.
void AddInversionLabel(ControlArray<Label>& objTile, const ControlArray<Line>& objLine, int nPosition,
                       int nColumn = 4);

// Cadence 0 "Perfect", 1 "Plagal", 2 "Imperfect", 3 "V-I", 4 "IV-I", 5 "I-V",
// 6 "IV-V". Room for 20 and a slot limit. The tile placed; null when every
// line holds one, or no slot is left.
Label* AddCadenceLabel(ControlArray<Label>& objTile, const ControlArray<Line>& objLine, int nCadence, int nColumn);

}  // namespace tq
