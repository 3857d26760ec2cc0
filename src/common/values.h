#pragma once
// Value codes shared by every subsystem.
namespace tq {

// Accidental codes of a note (AccidentalName) and of accidental symbols.
enum AccidentalCode {
    accNone = 0,
    accSharp = 1,
    accFlat = 2,
    accDoubleFlat = 3,
    accDoubleSharp = 4,
    accNatural = 5,
    accNaturalSharp = 6,
    accNaturalFlat = 7,
};

// Clef kinds; a C clef is alto or tenor by where it stands on the staff.
enum ClefKind { clefTreble = 0, clefBass = 1, clefC = 2 };

// Chord positions of the MusicKey control (figured-bass bits over the bass).
enum ChordPosition { chordRoot = 21, chordFirstInversion = 33, chordSecondInversion = 41 };

// Letter indexes 1..7 are C D E F G A B; pitch numbers 1..12 start at C.
constexpr int kLetterC = 1;
constexpr int kLetterB = 7;

}  // namespace tq
