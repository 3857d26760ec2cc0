/*
 * Pitches are built by turning a letter into its natural pitch, adding the shift of the accidental
 * or key signature, and wrapping the sum into 1..12 with IntoOctave.
 */
#include "theory/pitch.h"

#include <array>

#include "common/values.h"
#include "theory/accidentals.h"

namespace tq {

namespace {

constexpr std::array<int, 8> kNaturalPitch = {0, 1, 3, 5, 6, 8, 10, 12};  // by letter index, 0: none

int NaturalPitch(int letter) { return letter >= 1 && letter <= 7 ? kNaturalPitch[static_cast<size_t>(letter)] : 0; }

// One wrap is enough, as naturals of 0..12 moved by at most 2 stay within -2..14: 14 becomes 2 and
// -2 becomes 10.
int IntoOctave(int p) {
    if (p > 12) return p - 12;
    if (p < 1) return p + 12;
    return p;
}

}  // namespace

QString LetterName(int n) {
    static const char* const kNames[] = {"C", "D", "E", "F", "G", "A", "B"};
    return n >= 1 && n <= 7 ? QString::fromLatin1(kNames[n - 1]) : QString();
}

int LetterIndex(const QString& name) {
    for (int i = 1; i <= 7; ++i)
        if (name == LetterName(i)) return i;
    // No entry of LetterName(1..7) is empty, so empty text also ends here.
    return 0;
}

int PitchChangeOf(int accidental) {
    static constexpr std::array<int, 8> kChange = {0, 1, -1, -2, 2, 0, 1, -1};
    return accidental >= 0 && accidental <= 7 ? kChange[static_cast<size_t>(accidental)] : 0;
}

int PitchOfLetter(int letter, int accidental) { return IntoOctave(NaturalPitch(letter) + PitchChangeOf(accidental)); }

int PitchOfNote(const QString& tag, int noteAccidentalName) { return PitchOfLetter(LetterIndex(tag), noteAccidentalName); }

int PitchOfLetterOnNote(int noteAccidentalName, const QString& letterName, std::optional<int> key) {
    const int letter = LetterIndex(letterName);
    int p = NaturalPitch(letter);
    // The key is asked only when the note's own code is 0, so the two shifts cannot add up: F at 6
    // under a signature sharp becomes 7, and PitchChangeOf(0) adds nothing.
    if (key && noteAccidentalName == 0) {
        // Only the plain signature: a leading note is not raised here.
        const int e = EffectiveAccidental(noteAccidentalName, letter, *key);
        if (e == accSharp) ++p;
        if (e == accFlat) --p;
    }
    return IntoOctave(p + PitchChangeOf(noteAccidentalName));
}

}  // namespace tq
