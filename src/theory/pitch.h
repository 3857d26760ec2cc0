#pragma once
// Letter names, letter indexes and pitch numbers.
//
// Letter indexes are 1..7 for C D E F G A B (0: no letter). Pitch numbers are
// 1..12 from C, the natural letters standing at C 1, D 3, E 5, F 6, G 8, A 10,
// B 12. Accidental codes are those of a note's AccidentalName (common/values.h).
//
// The routines that read a note take the plain values of the note instead:
//   tag                -> Note::Tag (the letter name in the letter-name lessons)
//   noteAccidentalName -> Note::AccidentalName
#include <QString>
#include <optional>

namespace tq {

// "C".."B" for 1..7, "" for any other number.
QString LetterName(int n);

// 1..7 for exactly "C".."B" (upper case), 0 for any other text.
int LetterIndex(const QString& name);

// How far an accidental code moves a pitch: +1 sharp and natural-sharp, -1
// flat and natural-flat, +2 double sharp, -2 double flat; 0 for none, natural
// and unknown codes.
int PitchChangeOf(int accidental);

// The pitch of a letter under an accidental, brought once into 1..12 (B sharp
// is 1, C flat 12). A number that is no letter counts as pitch 0, so it lands
// on 12 unaltered.
int PitchOfLetter(int letter, int accidental);

// The pitch of a note from the letter name in its tag and its own accidental.
int PitchOfNote(const QString& tag, int noteAccidentalName);

// The pitch of a note named by `letterName`. With a key, a note without an
// accidental of its own sounds as the major key signature gives the letter;
// the note's own accidental then applies. Without a key only the note's own
// accidental counts.
int PitchOfLetterOnNote(int noteAccidentalName, const QString& letterName, std::optional<int> key = std::nullopt);

}  // namespace tq
