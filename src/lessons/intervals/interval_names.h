#pragma once
// The vocabulary of interval names, shared by every interval lesson: a name
// is a quality symbol followed by a number symbol ("M3", "+3", "maj 3"),
// spelled in one of the three interval terminologies a player can choose
// (g.nIntervalTerm):
//
//   quality     1     2     3
//   major       "+"   "M"   "maj "
//   minor       "-"   "m"   "min "
//   diminished  "°"   "d"   "dim "
//   augmented   "x"   "A"   "aug "
//   perfect     "P"   "P"   "per "
//
// Terminology 1's diminished sign is the degree sign U+00B0, not the letter
// "o"; the words of terminology 3 end in one blank. The number symbols are
// "U" for the unison and "2" to "8".
//
// Every routine here is pure: the terminology is an argument, and a
// terminology outside 1..3 spells numbers alone.
#include <QString>

namespace tq {

// Interval qualities, numbered as the intervals palette's quality buttons
// 3-7 stand for them.
enum IntervalQuality : int {
    kNoQuality = 0,
    kMajorInterval = 1,
    kMinorInterval = 2,
    kDiminishedInterval = 3,
    kAugmentedInterval = 4,
    kPerfectInterval = 5,
};

// The quality symbol of terminology `term`, blank included ("maj "); "" for
// no quality or a terminology outside 1..3.
QString QualitySymbol(int term, int quality);

// "U" for 1, the digits of any other number.
QString NumberSymbol(int number);

// The quality of an interval of `number` (1 unison .. 8 octave) spanning
// `semitones`, as the naming counts them: 0..11 from the lower pitch up, a
// unison -11..11, an octave 11..22. kNoQuality for a count the number does
// not name (a second of four semitones) and for any other number.
int QualityOfCount(int number, int semitones);

// The name of an interval of `number` spanning `semitones` (counted as
// QualityOfCount counts them) in terminology `term`: the quality symbol and
// the number symbol; the number symbol alone when the count names no
// quality or the number is 9 or more; the number as digits alone ("1" for
// the unison) in a terminology outside 1..3.
QString IntervalName(int number, int semitones, int term);

// The name of the interval between two notes `steps` staff steps apart
// whose pitch numbers (1..12 from C) are `lowerPitch` and `upperPitch`:
// a distance above 7 is reduced by 7 once (a ninth is named as a second,
// 15 steps or more keep a number of 9 or more); in a unison whose upper
// note carries no accidental of its own (`upperPlain`) both notes sound
// alike; otherwise the count runs up from the lower pitch, an octave's
// count lying in 11..22.
QString IntervalNameOfPitches(int steps, int lowerPitch, int upperPitch, bool upperPlain, int term);

// Whether `answer` names that interval as a student naming it may: its
// name (IntervalNameOfPitches), or, for two notes on one letter a chromatic
// semitone apart, the augmented unison whichever of them comes first. The
// count from the lower (first) note names a falling one diminished, which
// stays right too.
bool AnswerNamesPitches(int steps, int lowerPitch, int upperPitch, bool upperPlain, int term, const QString& answer);

// The quality of that interval, counted as IntervalNameOfPitches counts it:
// kNoQuality where its name is a bare number that no palette can make (a
// doubly augmented fourth, F to B sharp; a number of 9 or more).
int QualityOfPitches(int steps, int lowerPitch, int upperPitch, bool upperPlain);

// The symbol of one of sixteen interval kinds, singular or plural exactly as
// the interval lessons word them ("minor thirds", "augmented fourth"): "m3"
// for "minor thirds" in terminology 2. "" for any other description ("minor
// third" is not one of them) and for a terminology outside 1..3.
QString GetIntervalSymbol(const QString& description, int term);

// The name of the inversion of `name` in terminology `term`: the number
// read from the name's last character (any character but a digit counting
// 0) inverts 0 to "8", 8 to "U" and n to 9 - n; the quality, read from the
// name's first character (its first three in terminology 3), inverts major
// and minor, diminished and augmented, and keeps perfect. A name shorter
// than two characters, a quality the terminology does not spell, or a
// terminology outside 1..3 gives the inverted number alone.
QString InvertIntervalName(const QString& name, int term);

}  // namespace tq
