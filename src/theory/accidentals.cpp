#include "theory/accidentals.h"

#include <array>
#include <cstdlib>

#include "common/values.h"
#include "theory/key_signature.h"

namespace tq {

namespace {

// The leading note of the harmonic minor of each key number -7..7 and the
// accidental it sounds with: natural where it cancels a flat of the
// signature, sharp, or double sharp where the signature already sharpens it.
struct LeadingNote {
    int letter;
    int accidental;
};
constexpr std::array<LeadingNote, 15> kLeadingNotes = {{
    {5, 0}, {2, 0}, {6, 0}, {3, 0}, {7, 0},  // G D A E B in A flat .. C minor
    {4, 1}, {1, 1},                          // F sharp in G minor, C sharp in D minor
    {5, 1},                                  // G sharp in A minor
    {2, 1}, {6, 1}, {3, 1}, {7, 1},          // D A E B sharp in E .. C sharp minor
    {4, 4}, {1, 4}, {5, 4},                  // F C G double sharp in G sharp .. A sharp minor
}};

}  // namespace

int KeyAccidental(int letter, int key, bool major) {
    const int result = KeySignatureAccidental(letter, key);
    if (major || key < -7 || key > 7) return result;
    const LeadingNote& ln = kLeadingNotes[static_cast<size_t>(key + 7)];
    return letter == ln.letter ? ln.accidental : result;
}

int EffectiveAccidental(int noteAccidentalName, int letter, int key) {
    return noteAccidentalName != accNone ? noteAccidentalName : KeyAccidental(letter, key, true);
}

int EffectiveAccidentalInMode(int noteAccidentalName, int letter, int key, bool minor) {
    return noteAccidentalName != accNone ? noteAccidentalName : KeyAccidental(letter, key, !minor);
}

int EffectiveAccidentalAltered(int noteAccidentalName, int letter, int key, int mask) {
    const int r = EffectiveAccidental(noteAccidentalName, letter, key);
    const int tonic = MajorTonicLetter(key);
    const int d = letter < tonic ? letter - tonic + 7 : letter - tonic;
    const long long bits = std::llabs(static_cast<long long>(mask));
    if (d < 0 || d > 30 || ((bits >> d) & 1) == 0) return r;
    if (mask < 0) {
        if (r == accNone) return accFlat;
        if (r == accSharp) return accNone;
        if (r == accFlat) return accDoubleFlat;
    } else {
        if (r == accNone) return accSharp;
        if (r == accSharp) return accDoubleSharp;
        if (r == accFlat) return accNone;
    }
    return r;
}

int AccidentalToWrite(int letter, int key, bool major, int wanted) {
    switch (KeyAccidental(letter, key, major)) {
    case accNone:
    case accNatural:
        return wanted;
    case accSharp:
        return wanted == accSharp ? accDoubleSharp : wanted == accFlat ? accNatural : wanted == accNatural ? accSharp : accNone;
    case accFlat:
        return wanted == accSharp ? accNatural : wanted == accFlat ? accDoubleFlat : wanted == accNatural ? accFlat : accNone;
    default:
        return accNone;
    }
}

int SignReadAfter(int before, int own) {
    if (own == accNaturalSharp && before == accDoubleSharp) return accSharp;
    if (own == accNaturalFlat && before == accDoubleFlat) return accFlat;
    return own;
}

}  // namespace tq
