#include <gtest/gtest.h>

#include "theory/keys.h"
#include "theory/pitch.h"
#include "textbook_scales.h"

namespace keys_test {

using namespace tq;
using tqtest::Degrees;
using tqtest::TextbookKeys;

namespace {

// The pitch number 1..12 of a spelled note, counted on the keyboard.
int PitchNumber(const tqtest::Spelled& s) { return tqtest::Semitone(s) + 1; }

}  // namespace

TEST(Keys, TextbookScalesAreWellFormed) {
    // Guards the test data itself: the steps of a major scale and of a
    // harmonic minor scale, and seven different letters in order.
    const int majorSteps[] = {2, 2, 1, 2, 2, 2, 1};
    const int minorSteps[] = {2, 1, 2, 2, 1, 3, 1};
    for (const auto& k : TextbookKeys()) {
        for (const auto& [scale, steps] : {std::pair{k.major, majorSteps}, std::pair{k.harmonicMinor, minorSteps}}) {
            const auto d = Degrees(scale);
            for (size_t i = 0; i < 7; ++i) {
                const auto& next = d[(i + 1) % 7];
                EXPECT_EQ((tqtest::Semitone(next) - tqtest::Semitone(d[i]) + 12) % 12, steps[i]) << scale << " degree " << i + 1;
                EXPECT_EQ(next.letter, d[i].letter % 7 + 1) << scale;
            }
        }
    }
}

TEST(Keys, SignaturesAndTonicsOfAllThirtyKeys) {
    for (const auto& k : TextbookKeys()) {
        const auto major = Degrees(k.major)[0];
        const auto minor = Degrees(k.harmonicMinor)[0];
        const QString majorName = LetterName(major.letter), minorName = LetterName(minor.letter);
        // C major and A minor have no signature, which is also what an
        // unknown tonic gives.
        EXPECT_EQ(KeySignatureOfMajor(PitchNumber(major), majorName), k.key) << k.major;
        EXPECT_EQ(KeySignatureOfMinor(PitchNumber(minor), minorName), k.key) << k.harmonicMinor;
        EXPECT_EQ(TonicLetterOfMajor(k.key), major.letter) << k.key;
        EXPECT_EQ(TonicLetterOfKey(k.key, 0), major.letter) << k.key;
        EXPECT_EQ(TonicLetterOfKey(k.key, 1), minor.letter) << k.key;
        EXPECT_EQ(KeySignatureOfMajor(PitchNumber(major), LetterName(TonicLetterOfMajor(k.key))), k.key);
    }
}

TEST(Keys, OnlySpelledTonicsHaveASignature) {
    // Every letter at every pitch: exactly the fourteen tonics with a
    // signature answer, enharmonic spellings (E sharp, B sharp major) do not.
    int majors = 0, minors = 0;
    for (int letter = 1; letter <= 7; ++letter)
        for (int pitch = 0; pitch <= 13; ++pitch) {
            majors += KeySignatureOfMajor(pitch, LetterName(letter)) != 0;
            minors += KeySignatureOfMinor(pitch, LetterName(letter)) != 0;
        }
    EXPECT_EQ(majors, 14);
    EXPECT_EQ(minors, 14);
    EXPECT_EQ(KeySignatureOfMajor(1, "C"), 0);
    EXPECT_EQ(KeySignatureOfMajor(6, "E"), 0);   // E sharp major is no key of the signatures
    EXPECT_EQ(KeySignatureOfMinor(10, "A"), 0);
    EXPECT_EQ(KeySignatureOfMinor(11, "a"), 0);  // letter names are upper case
    EXPECT_EQ(KeySignatureOfMajor(7, "F"), 6);
    EXPECT_EQ(KeySignatureOfMinor(11, "A"), 7);
}

TEST(Keys, TonicsOutsideTheSignatures) {
    EXPECT_EQ(TonicLetterOfMajor(8), 0);
    EXPECT_EQ(TonicLetterOfMajor(-8), 0);
    EXPECT_EQ(TonicLetterOfKey(-8, 0), 0);
    EXPECT_EQ(TonicLetterOfKey(8, 1), 0);
    EXPECT_EQ(TonicLetterOfKey(3, 2), 4);  // any mode but 0 is minor: F sharp minor
}

TEST(Keys, DegreeLettersOfEveryScale) {
    for (const auto& k : TextbookKeys()) {
        const auto major = Degrees(k.major), minor = Degrees(k.harmonicMinor);
        for (int d = 1; d <= 7; ++d) {
            EXPECT_EQ(DegreeLetter(k.key, true, d), major[static_cast<size_t>(d - 1)].letter) << k.major << " " << d;
            EXPECT_EQ(DegreeLetter(k.key, false, d), minor[static_cast<size_t>(d - 1)].letter) << k.harmonicMinor << " " << d;
        }
        // Degree 8 is the tonic again; degree 0 is the tonic's place counted
        // from C (0 for C .. 6 for B), used to compare the tonics of two keys.
        EXPECT_EQ(DegreeLetter(k.key, true, 8), major[0].letter);
        EXPECT_EQ(DegreeLetter(k.key, true, 0), major[0].letter - 1);
    }
    EXPECT_EQ(DegreeLetter(0, true, 5), 5);
    EXPECT_EQ(DegreeLetter(0, false, 3), 1);
    EXPECT_EQ(DegreeLetter(-3, false, 7), 7);
    EXPECT_EQ(DegreeLetter(7, true, 0), 0);  // C sharp
}

}  // namespace keys_test
