#include "lessons/expected_chord.h"

namespace tq {

void DescribeChord(MusicKey& chord, int key, bool minor, int degree, int chordNotes, int raised) {
    chord.KeyScale = key;
    chord.ScaleMode = minor ? 1 : 0;
    chord.RomanNumber = degree;
    chord.ChordNotes = chordNotes;
    chord.ChordRaisedNotes = raised;
    chord.ChordLoweredNotes = 0;
    chord.ForcedKey = false;
    chord.ForcedAccidental = 0;
}

}  // namespace tq
