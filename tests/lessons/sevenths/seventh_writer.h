#pragma once
// The fixture of the dominant-seventh lessons in which the student writes
// chords bar by bar (73, 76): the chord lessons' writer, with exercises
// drawn until they are the kind a test needs, the dominant seventh of a key
// spelled under any of the four clefs, and key names placed with the
// palettes.
#include <functional>
#include <optional>
#include <vector>

#include "lessons/triads/triad_writer.h"

namespace tqtest {

class SeventhLessonTest : public TriadLessonTest {
protected:
    // Opens the lesson and, while the exercise is not what `wanted` asks
    // for, lays out the next one from a further fixed seed, as Go would.
    void OpenUntil(int lesson, Mode mode, const std::function<bool()>& wanted);

    // The dominant seventh of the major key `key` (or of its relative
    // minor, the leading note raised) in `inversion`, lowest note first,
    // from the lowest step of its letter on the staff, `octaves` higher.
    // Accidentals are written for every note whose sign differs from what
    // `signature` gives it (no signature: every sign is written).
    std::vector<ChordNote> Dom7th(int key, bool minor, int inversion, std::optional<int> signature,
                                  int octaves = 0) const;

    // The key name of `key` (its signature) in the mode given, placed by the
    // Letter Names palette on the first free line of the row the palette
    // fills, with the sharp or flat its tonic needs put on it with the
    // Accidentals palette. Returns the element of ChordSymbol (first row) or
    // ChordRoman (second row).
    int NameKey(int key, bool minor);
};

}  // namespace tqtest
