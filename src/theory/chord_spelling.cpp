#include "theory/chord_spelling.h"

#include <cstddef>  // key_signature.h uses size_t without including it

#include "common/values.h"
#include "theory/key_signature.h"

namespace tq {

namespace {
int Mod7(int n) { return ((n % 7) + 7) % 7; }

// The same key within -7..7: seven steps on the line of fifths keep the
// tonic's letter and move it a chromatic semitone.
int FoldKey(int key) {
    while (key > 7) key -= 7;
    while (key < -7) key += 7;
    return key;
}
}  // namespace

int LetterAbove(int letter, int steps) { return Mod7(letter - 1 + steps) + 1; }

int LettersBetween(int from, int to) { return Mod7(to - from); }

int KeyTonicLetter(int key, bool minor) {
    const int folded = FoldKey(key);
    return minor ? MinorTonicLetter(folded) : MajorTonicLetter(folded);
}

int ScaleDegreeLetter(int key, bool minor, int degree) {
    const int d = degree == 0 ? 1 : degree;
    return LetterAbove(KeyTonicLetter(key, minor), d - 1);
}

int SignatureAccidental(int letter, int key) {
    if (key >= -7 && key <= 7) return KeySignatureAccidental(letter, key);
    // Beyond seven: every letter carries the sign once, and the first
    // (|key| - 7) letters of the order carry it twice.
    const int twice = key > 0 ? key - 7 : -key - 7;
    const auto& order = key > 0 ? kSharpOrder : kFlatOrder;
    for (int i = 0; i < twice && i < 7; ++i)
        if (order[static_cast<std::size_t>(i)] == letter) return key > 0 ? accDoubleSharp : accDoubleFlat;
    return key > 0 ? accSharp : accFlat;
}

int InversionOf(int chordNotes) {
    switch (chordNotes) {
    case chordFirstInversion: return 1;
    case chordSecondInversion: return 2;
    default: return 0;
    }
}

int TriadBassLetter(int root, int inversion) { return LetterAbove(root, 2 * inversion); }

int AlterationBit(int letter, int reference) { return 1 << LettersBetween(reference, letter); }

int AlteredAccidental(int accidental, bool raised, bool lowered) {
    if (raised == lowered) return accidental;
    if (raised) {
        switch (accidental) {
        case accNone: return accSharp;
        case accSharp: return accDoubleSharp;
        case accFlat: return accNatural;
        case accDoubleFlat: return accFlat;
        default: return accidental;
        }
    }
    switch (accidental) {
    case accNone: return accFlat;
    case accFlat: return accDoubleFlat;
    case accSharp: return accNatural;
    case accDoubleSharp: return accSharp;
    default: return accidental;
    }
}

}  // namespace tq
