#pragma once
// The accidental a key gives a letter, and the accidental that sounds on a
// note in a key.
//
// Results are accidental codes (common/values.h) read as the sounding
// alteration of the letter: 0 natural, 1 sharp, 2 flat, 3 double flat,
// 4 double sharp. Keys are key numbers -7..7; the major flag is true for the
// major key and false for the harmonic minor with that signature.
//
// The routines that read a note take the plain value of the note instead:
//   noteAccidentalName -> Note::AccidentalName (0 when the note has none)
namespace tq {

// The accidental the key signature gives the letter. In the harmonic minor
// (major false) the leading note is raised instead: a sharp, a double sharp
// in the keys of five to seven sharps, or 0 where it cancels a flat of the
// signature (B natural in C minor).
int KeyAccidental(int letter, int key, bool major);

// A note's own accidental when it has one, else what the major key signature
// gives its letter.
int EffectiveAccidental(int noteAccidentalName, int letter, int key);

// As EffectiveAccidental, in the major key or the harmonic minor.
int EffectiveAccidentalInMode(int noteAccidentalName, int letter, int key, bool minor);

// As EffectiveAccidental, then raised (mask > 0) or lowered (mask < 0) when
// the letter's bit is set in the mask's absolute value. Bit n (value 2^n)
// stands for the letter n letters above the tonic of the key's major key:
// 1 root, 4 third, 16 fifth, 64 seventh, as in a chord's raised and lowered
// sets. Only natural, sharp and flat are altered; other codes stay.
int EffectiveAccidentalAltered(int noteAccidentalName, int letter, int key, int mask);

// The sign to write on a note of the letter in the key so that it sounds as
// wanted against the key: wanted 1 raised, 2 lowered, 5 as the key gives it
// (a natural where the key leaves the letter alone, the key's own sign where
// it alters it). Nothing (0) for other wishes where the key alters the letter,
// and nothing for a harmonic-minor leading note that the key double-sharpens.
int AccidentalToWrite(int letter, int key, bool major, int wanted);

// The sign a note's own sign `own` stands for after the sign `before` last
// written on its letter (its line or space) in the bar or scale: a
// natural-sharp after a double sharp is the sharp it leaves, a natural-flat
// after a double flat the flat. Modern engraving cancels a double sign with
// the single sign alone, older engraving with the natural before it; both
// name one note. Any other sign stands for itself.
int SignReadAfter(int before, int own);

}  // namespace tq
