/*
 * Fills the caller's chord in place, checking no argument.
 */
#include "lessons/expected_chord.h"

namespace tq {

void DescribeChord(MusicKey& chord, int key, bool minor, int degree, int chordNotes, int raised, int lowered) {
    chord.KeyScale = key;
    // A major key and its relative minor share KeyScale; only this mode tells them apart.
    chord.ScaleMode = minor ? 1 : 0;
    chord.RomanNumber = degree;
    chord.ChordNotes = chordNotes;
    chord.ChordRaisedNotes = raised;
    chord.ChordLoweredNotes = lowered;
    chord.ForcedKey = false;
    chord.ForcedAccidental = 0;
}

}  // namespace tq
