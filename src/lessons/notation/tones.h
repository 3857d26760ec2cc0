#pragma once
// Lessons 5-7, whole tones and semitones. Interval tiles: "WT" a whole tone
// (two semitones, two letters), "DS" a diatonic semitone (one semitone, two
// letters), "CS" a chromatic semitone (one semitone, one letter).
//
// Lesson 5 shows ten pairs of whole notes on one staff, each over an answer
// line; the student names each pair with a tile of the Miscellaneous
// palette. Lessons 6 (all three intervals) and 7 (chromatic semitones only,
// given notes with double sharps and flats too) show ten given notes on the
// staff, each with a label such as "WT" / "above" under the staff below it;
// the student writes a whole note with its accidental beside each. Each
// right pair or note is worth 10 points.
#include <QString>

namespace tq {

class frmTonquill;
class Label;
class Note;
template <class T>
class ControlArray;

// Lesson 5: the treble clef on even exercise counters, the bass clef on odd
// ones; ten pairs drawn so that each is exactly a WT, DS or CS.
void SetupIdentifyTones(frmTonquill& frm);

// Lesson 5: a tile on answer line j names pair j. Right: both notes black,
// 10 points; wrong: both red "Incorrect tone.". A pair without a tile is not
// marked; a further tile on a line is itself red "Incorrect tone." and earns
// nothing; a tile on no line is ignored.
void CalculateIdentifyTones(frmTonquill& frm);

// Lessons 6 and 7: the treble clef on even exercise counters, the bass clef
// on odd ones; ten labels (their intervals and directions by the counter)
// under ten given notes whose accidentals never make the answer need a
// double accidental (lesson 6).
void SetupPlaceTones(frmTonquill& frm);
void SetupPlaceChromaticSemitones(frmTonquill& frm);

// Lessons 6 and 7: a student note 180 twips right of a label answers that
// label's given note. Right: both black, 10 points; wrong: both red
// "Incorrect tone."; a given note without an answer is red "Missing tone.".
// A further note in a column is itself red "Incorrect tone." and earns
// nothing; a note above no label is ignored.
void CalculatePlaceTones(frmTonquill& frm, ControlArray<Label>& objLetter, ControlArray<Note>& objNote,
                         ControlArray<Note>& objNote2);

// ---- The rules, for the generators, the checkers and their tests.

// Lesson 5: the accidental of a pair's second note. `first` is the first
// note's accidental code, `drawn` the second's as drawn, `letter` its
// letter, and `stepsUp` how many staff steps it stands above the first
// (negative below, 0 on the same step).
int SecondNoteAccidental(int first, int drawn, const QString& letter, int stepsUp);

// Lesson 5: whether a tile's caption names the pair of two notes (letters
// and accidental codes).
bool NamesTone(const QString& caption, const QString& tag1, int accidental1, const QString& tag2,
               int accidental2);

// Lessons 6 and 7: the label caption of a column at an exercise counter,
// "CS", "DS" or "WT", a line end, then "above" or "below"; draws where the
// counter leaves a choice.
QString PlaceTonesCaption(int counter);
QString ChromaticSemitoneCaption(int counter);

// Lessons 6 and 7: the accidental of a given note under a label caption,
// from the draw m (lesson 6: 1..3, lesson 7: 1..5).
int PlaceTonesGivenAccidental(int m, const QString& caption, const QString& letter);
int ChromaticGivenAccidental(int m, const QString& caption);

// Where a note of lessons 6 and 7 stands and what it carries.
struct PlacedNote {
    QString tag;
    int accidental = 0;
    double top = 0;
};

// Lessons 6 and 7: whether the student's note answers the label's caption
// over the given note: the interval and direction, the letters, and the
// written form (a natural where the given note's sharp or flat is cancelled;
// beside a double sharp or double flat the single sign, or a natural-sharp
// or natural-flat; a natural-sharp or natural-flat nowhere else).
bool PlacesTone(const QString& caption, const PlacedNote& given, const PlacedNote& answer);

}  // namespace tq
