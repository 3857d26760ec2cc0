#pragma once
// The fixture of the dominant-seventh lessons in which the student writes
// chords bar by bar (73, 76): the chord lessons' writer, with the dominant
// seventh of a key spelled under any of the four clefs.
#include <optional>
#include <vector>

#include "lessons/triads/triad_writer.h"

namespace tqtest {

class SeventhLessonTest : public TriadLessonTest {
protected:
    // The dominant seventh of the major key `key` (or of its relative
    // minor, the leading note raised) in `inversion`, lowest note first,
    // from the lowest step of its letter on the staff, `octaves` higher.
    // Accidentals are written for every note whose sign differs from what
    // `signature` gives it (no signature: every sign is written).
    std::vector<ChordNote> Dom7th(int key, bool minor, int inversion, std::optional<int> signature,
                                  int octaves = 0) const;
};

}  // namespace tqtest
