#pragma once
// Spelling the triads of a key: which letter a degree, a chord's bass or an
// alteration falls on, and which accidental the key with its alterations
// gives a letter. Letters are indexes 1..7 for C..B; keys are signed counts of
// sharps (+) or flats (-), and may lie beyond -7..7 (G sharp major is 8).
namespace tq {

// The letter `steps` letters above `letter` (below for negative steps).
int LetterAbove(int letter, int steps);
// How many letters `to` lies above `from`, 0..6.
int LettersBetween(int from, int to);

// Tonic letter of the key, major or minor, for any key number.
int KeyTonicLetter(int key, bool minor);
// Letter of scale degree 1..7 (0 is read as 1) of the key.
int ScaleDegreeLetter(int key, bool minor, int degree);

// Accidental code (0 none, 1 sharp, 2 flat, 3 double flat, 4 double sharp)
// that the signature of `key` gives `letter`; keys beyond seven sharps or
// flats sharpen or flatten their first letters twice.
int SignatureAccidental(int letter, int key);

// Chord positions as figured-bass bits over the bass: 21 root position,
// 33 first inversion, 41 second inversion. Inversion 0, 1 or 2; any other
// value reads as root position.
int InversionOf(int chordNotes);
// Bass letter of the triad on `root` in the given inversion.
int TriadBassLetter(int root, int inversion);

// The alteration bit of `letter` in a set whose bit 2^k stands for the letter
// k letters above `reference`.
int AlterationBit(int letter, int reference);

// An accidental raised or lowered a chromatic semitone: none -> sharp,
// sharp -> double sharp, flat -> natural (5) when raised; none -> flat,
// flat -> double flat, sharp -> natural when lowered. A letter both raised and
// lowered keeps its accidental.
int AlteredAccidental(int accidental, bool raised, bool lowered);

}  // namespace tq
