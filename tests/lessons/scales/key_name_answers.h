#pragma once
// The fixture of the key-name lessons' tests: exercises laid out by counter,
// and key names put on the answer lines either by code, exactly where the
// letter-names palette puts them, or as the student names a key with the
// palettes.
#include "support/lesson_fixture.h"

namespace tqtest {

struct KeyNameLessonTest : LessonTest {
    // Lays out the exercise of `counter` in the lesson open.
    void Generate(int counter);
    // A key name of `names`, in use, on answer line `line` (LineBase), `dx`
    // twips right of where the palette puts one; returns its index.
    int Put(tq::ControlArray<tq::MusicKey>& names, int line, int keyScale, int scaleMode, int forced = 0,
            double dx = 0);
    // Names the key `keyScale` in `scaleMode` as the student does: Major or
    // Minor and the tonic's letter on the Letter Names palette, and for a
    // sharp or flat tonic that tool of the Accidentals palette pressed on
    // the new name. Returns the name's index in `names`, 0 when none was
    // added.
    int Name(tq::ControlArray<tq::MusicKey>& names, int keyScale, int scaleMode);
};

}  // namespace tqtest
