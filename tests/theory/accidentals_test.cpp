#include <gtest/gtest.h>

#include <cstdlib>

#include "common/values.h"
#include "theory/accidentals.h"
#include "theory/pitch.h"
#include "textbook_scales.h"

namespace accidentals_test {

using namespace tq;
using tqtest::Degrees;
using tqtest::TextbookKeys;

namespace {

// The textbook accidental of a letter in a scale.
int AccidentalInScale(const char* scale, int letter) {
    for (const auto& n : Degrees(scale))
        if (n.letter == letter) return n.accidental;
    return -1;
}

int Wrap(int pitch) { return (pitch + 11) % 12 + 1; }

}  // namespace

TEST(Accidentals, KeyAccidentalOfEveryLetterInEveryKey) {
    // The signature in major; the harmonic minor raises its leading note,
    // which comes out natural where the signature flattens it (B in C minor)
    // and double sharp in G sharp, D sharp and A sharp minor.
    for (const auto& k : TextbookKeys())
        for (int letter = 1; letter <= 7; ++letter) {
            EXPECT_EQ(KeyAccidental(letter, k.key, true), AccidentalInScale(k.major, letter)) << k.major << " " << letter;
            EXPECT_EQ(KeyAccidental(letter, k.key, false), AccidentalInScale(k.harmonicMinor, letter))
                << k.harmonicMinor << " " << letter;
        }
    EXPECT_EQ(KeyAccidental(4, 1, true), 1);
    EXPECT_EQ(KeyAccidental(7, -3, false), 0);
    EXPECT_EQ(KeyAccidental(4, 5, false), 4);
    EXPECT_EQ(KeyAccidental(5, 0, true), 0);
    EXPECT_EQ(KeyAccidental(5, 0, false), 1);
    // Beyond the fifteen keys only the seven signs exist, and no minor.
    EXPECT_EQ(KeyAccidental(4, 9, true), 1);
    EXPECT_EQ(KeyAccidental(3, 9, false), 1);
    EXPECT_EQ(KeyAccidental(0, 3, true), 0);
}

TEST(Accidentals, EffectiveAccidentalPrefersTheNotesOwn) {
    for (const auto& k : TextbookKeys())
        for (int letter = 1; letter <= 7; ++letter) {
            const int sig = AccidentalInScale(k.major, letter);
            const int harmonic = AccidentalInScale(k.harmonicMinor, letter);
            EXPECT_EQ(EffectiveAccidental(0, letter, k.key), sig);
            EXPECT_EQ(EffectiveAccidentalInMode(0, letter, k.key, false), sig);
            EXPECT_EQ(EffectiveAccidentalInMode(0, letter, k.key, true), harmonic);
            for (int own = 1; own <= 7; ++own) {
                EXPECT_EQ(EffectiveAccidental(own, letter, k.key), own);
                EXPECT_EQ(EffectiveAccidentalInMode(own, letter, k.key, true), own);
            }
        }
}

TEST(Accidentals, AlteredChordTonesSoundASemitoneAwayInEveryKey) {
    // Bits count letters up from the major tonic: 1 root, 4 third, 16 fifth,
    // 64 seventh. A positive mask raises the marked letters by a semitone, a
    // negative one lowers them; the other letters keep the signature's sign.
    for (const auto& k : TextbookKeys()) {
        const auto scale = Degrees(k.major);
        for (int mask : {1, 4, 16, 64, 4 + 16, -1, -4, -16, -64, -(4 + 16), 0}) {
            for (int d = 1; d <= 7; ++d) {
                const auto& n = scale[static_cast<size_t>(d - 1)];
                const bool marked = (std::abs(mask) >> (d - 1)) & 1;
                const int r = EffectiveAccidentalAltered(0, n.letter, k.key, mask);
                const int expected = Wrap(tqtest::Semitone(n) + 1 + (marked ? (mask > 0 ? 1 : -1) : 0));
                EXPECT_EQ(PitchOfLetter(n.letter, r), expected) << k.major << " mask " << mask << " degree " << d;
                if (!marked) {
                    EXPECT_EQ(r, n.accidental);
                }
            }
        }
    }
    // G in C major: the fifth raised is G sharp, lowered G flat; E (the third)
    // is not touched by the fifth's bit.
    EXPECT_EQ(EffectiveAccidentalAltered(0, 5, 0, 16), 1);
    EXPECT_EQ(EffectiveAccidentalAltered(0, 5, 0, -16), 2);
    EXPECT_EQ(EffectiveAccidentalAltered(0, 3, 0, 16), 0);
}

TEST(Accidentals, AlteringAWrittenAccidental) {
    // The note's own sharp or flat is altered like the signature's; a written
    // natural or double sign stays as written.
    EXPECT_EQ(EffectiveAccidentalAltered(1, 5, 0, 16), 4);
    EXPECT_EQ(EffectiveAccidentalAltered(2, 3, 0, 4), 0);
    EXPECT_EQ(EffectiveAccidentalAltered(1, 3, 0, -4), 0);
    EXPECT_EQ(EffectiveAccidentalAltered(5, 5, 0, 16), 5);
    EXPECT_EQ(EffectiveAccidentalAltered(4, 5, 0, -16), 4);
}

TEST(Accidentals, AccidentalToWriteSoundsAsWantedInEveryKey) {
    // Wanted 1 raises, 2 lowers, 5 keeps what the key (in its mode) gives the
    // letter; the sign written must sound exactly that. A note that wants no
    // sign gets none, and so does a double-sharp leading note.
    for (const auto& k : TextbookKeys())
        for (bool major : {true, false}) {
            const char* scale = major ? k.major : k.harmonicMinor;
            for (int letter = 1; letter <= 7; ++letter) {
                const int inKey = AccidentalInScale(scale, letter);
                const int keyPitch = PitchOfLetter(letter, inKey);
                EXPECT_EQ(AccidentalToWrite(letter, k.key, major, 0), 0) << scale << " " << letter;
                for (int wanted : {1, 2, 5}) {
                    const int sign = AccidentalToWrite(letter, k.key, major, wanted);
                    if (inKey == 4) {
                        EXPECT_EQ(sign, 0) << scale;
                        continue;
                    }
                    ASSERT_NE(sign, 0) << scale << " " << letter << " wanted " << wanted;
                    const int shift = wanted == 1 ? 1 : wanted == 2 ? -1 : 0;
                    EXPECT_EQ(PitchOfLetter(letter, sign), Wrap(keyPitch + shift))
                        << scale << " letter " << letter << " wanted " << wanted;
                }
            }
        }
    // F in G major: raised is F double sharp, lowered F natural, kept F sharp;
    // B kept in F major is B flat; a letter the key leaves alone gets the
    // wanted sign itself.
    EXPECT_EQ(AccidentalToWrite(4, 1, true, 1), 4);
    EXPECT_EQ(AccidentalToWrite(4, 1, true, 2), 5);
    EXPECT_EQ(AccidentalToWrite(4, 1, true, 5), 1);
    EXPECT_EQ(AccidentalToWrite(7, -1, true, 5), 2);
    EXPECT_EQ(AccidentalToWrite(7, -1, true, 2), 3);
    EXPECT_EQ(AccidentalToWrite(3, 0, true, 5), 5);
    EXPECT_EQ(AccidentalToWrite(3, 0, true, 2), 2);
    EXPECT_EQ(AccidentalToWrite(7, -3, false, 5), 5);  // B natural, the leading note of C minor
}

// After a double sign on its letter, the single sign and the older natural
// and sign both name the note one semitone back; elsewhere a natural-sharp
// or natural-flat is read as written, and no other sign changes.
TEST(Accidentals, ANaturalAndSignAfterADoubleSignIsReadAsTheSingleSign) {
    struct Case {
        int before, own, read;
    };
    const Case cases[] = {
        {accDoubleSharp, accNaturalSharp, accSharp}, {accDoubleFlat, accNaturalFlat, accFlat},
        {accDoubleSharp, accSharp, accSharp},        {accDoubleFlat, accFlat, accFlat},
        {accDoubleSharp, accNatural, accNatural},    {accDoubleFlat, accNaturalSharp, accNaturalSharp},
        {accDoubleSharp, accNaturalFlat, accNaturalFlat}, {accSharp, accNaturalSharp, accNaturalSharp},
        {accNone, accNaturalFlat, accNaturalFlat},   {accFlat, accNaturalFlat, accNaturalFlat},
    };
    for (const Case& c : cases) EXPECT_EQ(SignReadAfter(c.before, c.own), c.read) << c.before << " then " << c.own;
}

}  // namespace accidentals_test
