#pragma once
// Lessons 1-4, the letter names of notes on the staff. Lessons 1 (treble and
// bass, a grand staff) and 3 (alto or tenor clef, by exercise) show twenty
// notes, each over an answer line; the student names each note with a tile
// of the Letter Names palette. Lessons 2 (treble or bass) and 4 (alto or
// tenor) show twenty letter tiles, each captioned "on a Line" or "on a
// Space"; the student writes a whole note of that letter on the staff above
// each tile. One checker grades all four, 5 points a note.
namespace tq {

class frmTonquill;
class Label;
class Note;
template <class T>
class ControlArray;

// Lesson 1: twenty notes drawn from a range of staff steps that widens with
// the exercise; the first exercises leave out the notes just below the
// treble staff and just above the bass staff (steps 3-7).
void SetupNameNotes(frmTonquill& frm);

// Lesson 3: the tenor clef on odd exercise counters, the alto clef on even
// ones; twenty notes around the middle line, the range widening with the
// exercise.
void SetupNameCClefNotes(frmTonquill& frm);

// Lesson 2: the treble clef on even exercise counters, the bass clef on odd
// ones; twenty coloured letter tiles with their captions. The letter palette
// is closed and the whole-note tool pressed, so a click on the staff writes
// a note.
void SetupPlaceNotes(frmTonquill& frm);

// Lesson 4: lesson 2 in the tenor clef (odd counters) or the alto clef (even).
void SetupPlaceCClefNotes(frmTonquill& frm);

// Lesson 1's note i (from 1) at step s of the grand staff (0 the treble
// staff's bottom line, one step down per 75 twips), with its leger lines,
// stem, letter and answer line.
void PlaceGrandStaffNote(frmTonquill& frm, int i, int s);

// Lesson 3's note i at m steps below the middle line, named in the clef of
// frm.fLesson3Tenor.
void PlaceCClefNote(frmTonquill& frm, int i, int m);

// Lessons 1 and 3: each tile on an answer line names the note above it;
// every note not named is "Missing letter name.". Lessons 2 and 4: each note
// standing over a tile must have the tile's letter and lie on a line or in a
// space as the tile's caption says. One answer per note or tile: a further
// tile on a line, or a further note over a tile, is red and earns nothing.
// A tile on no line and a note over no tile are neither scored nor marked.
void CalculateLetterNames(frmTonquill& frm, ControlArray<Label>& objTile, ControlArray<Note>& objNote);

}  // namespace tq
