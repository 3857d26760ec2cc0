#pragma once
// Naming a key with the palettes as the student does, for the sweeps that
// grade key names beside their notes (triads, cadences).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "palettes/palette_windows.h"
#include "support/lesson_fixture.h"
#include "support/theory_reference.h"

namespace tqtest {

template <class Fixture>
class KeyNamePresses : public Fixture {
protected:
    // Major or Minor and the tonic's letter on the Letter Names palette, then
    // the tonic's sharp or flat pressed on the new name, for the key of
    // signature `key` (fifths). With `lackedSign`, a plain tonic instead
    // takes a sign it does not have that leaves the name's key as it is (a
    // sharp on a key of sharps, "E♯ major", a flat on one of flats). Returns
    // the name's element.
    int PressKeyName(int key, bool minor, bool lackedSign = false) {
        static const char* const kLetterKeys[] = {"LetterC", "LetterD", "LetterE", "LetterF",
                                                  "LetterG", "LetterA", "LetterB"};
        auto& frm = this->frm;
        const std::vector<int> before = LoadedInUse(frm.ChordSymbol, tq::kKeyNameColumn);
        this->ClickPaletteButton(tq::PaletteId::LetterNames, minor ? "Minor" : "Major");
        const tqref::Key tonic = tqref::KeyOf(key, minor);
        this->ClickPaletteButton(tq::PaletteId::LetterNames, kLetterKeys[tonic.letter]);
        int name = 0;
        for (int i : LoadedInUse(frm.ChordSymbol, tq::kKeyNameColumn))
            if (std::find(before.begin(), before.end(), i) == before.end()) name = i;
        EXPECT_NE(name, 0) << "no key name placed";
        const int alter = lackedSign ? (key > 0 ? 1 : -1) : tonic.alter;
        EXPECT_TRUE(!lackedSign || (tonic.alter == 0 && key != 0)) << "no sign to lack on " << key;
        if (name != 0 && alter != 0) {
            this->ClickPaletteButton(tq::PaletteId::Accidentals, alter > 0 ? "Sharp" : "Flat");
            this->Click(frm.ChordSymbol(name), 20, 20);
        }
        return name;
    }
};

}  // namespace tqtest
