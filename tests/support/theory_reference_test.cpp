// The tests' own statement of the theory is checked against facts from any
// textbook, so that the sweeps built on it grade against the theory itself.
#include "support/theory_reference.h"

#include <gtest/gtest.h>

namespace theory_reference_test {

using namespace tqref;

TEST(TheoryReference, KeysAndTheirSignatures) {
    struct Case {
        int fifths;
        const char* major;
        const char* minor;
    };
    const Case cases[] = {{-7, "Cb major", "ab minor"}, {-6, "Gb major", "eb minor"}, {-5, "Db major", "bb minor"},
                          {-3, "Eb major", "c minor"},  {-1, "F major", "d minor"},   {0, "C major", "a minor"},
                          {2, "D major", "b minor"},    {4, "E major", "c# minor"},   {6, "F# major", "d# minor"},
                          {7, "C# major", "a# minor"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Name(MajorKeyOf(c.fifths)), c.major) << c.fifths;
        EXPECT_EQ(Name(MinorKeyOf(c.fifths)), c.minor) << c.fifths;
        EXPECT_EQ(FifthsOf(MajorKeyOf(c.fifths)), c.fifths);
        EXPECT_EQ(FifthsOf(MinorKeyOf(c.fifths)), c.fifths);
    }
    EXPECT_EQ(FifthsOf(Key{4, 1, false}), 99);  // G# major has no signature
    // Three flats are B, E and A; four sharps F, C, G and D.
    for (int letter = 0; letter < 7; ++letter) {
        EXPECT_EQ(SignatureAlter(-3, letter), (letter == 6 || letter == 2 || letter == 5) ? -1 : 0);
        EXPECT_EQ(SignatureAlter(4, letter), (letter == 3 || letter == 0 || letter == 4 || letter == 1) ? 1 : 0);
    }
}

TEST(TheoryReference, ScalesClefsAndIntervals) {
    const Key cSharpMinor{0, 1, true};
    EXPECT_EQ(Name(Degree(cSharpMinor, 7, Scale::HarmonicMinor)), "B#4");
    EXPECT_EQ(Name(Degree(cSharpMinor, 7, Scale::NaturalMinor)), "B4");
    EXPECT_EQ(Name(Degree(cSharpMinor, 6, Scale::MelodicMinorUp)), "A#4");
    EXPECT_EQ(Name(Degree(Key{6, -1, false}, 4, Scale::Major)), "Eb5");  // IV of Bb
    EXPECT_EQ(Name(Degree(Key{0, 0, false}, 9, Scale::Major)), "D5");

    EXPECT_EQ(Name(PitchAtStep(Clef::Treble, 0)), "E4");
    EXPECT_EQ(Name(PitchAtStep(Clef::Bass, 8)), "A3");
    EXPECT_EQ(Name(PitchAtStep(Clef::Alto, 4)), "C4");  // the alto clef's middle line is middle C
    EXPECT_EQ(Name(PitchAtStep(Clef::Tenor, 6)), "C4");
    EXPECT_EQ(StaffStep(Clef::Treble, Pitch{0, 4, 0}), -2);

    EXPECT_EQ(Name(Spell(Pitch{2, 4, -1}, 3, 3)), "Gb4");   // minor third above Eb
    EXPECT_EQ(Name(Spell(Pitch{0, 4, 0}, -3, -4)), "Ab3");  // major third below C
    EXPECT_EQ(IntervalSemitones(Pitch{6, 3, 0}, Pitch{3, 4, 0}), 6);
    EXPECT_EQ(IntervalNumber(Pitch{6, 3, 0}, Pitch{3, 4, 0}), 5);

    EXPECT_EQ(BarLength(6, 8), Value(4, 1) * 2);  // two dotted quarters
    EXPECT_EQ(BarLength(2, 2), Value(1));
    EXPECT_EQ(Beat(6, 8), Value(4, 1));
    EXPECT_EQ(Beat(3, 4), Value(4));
    EXPECT_EQ(Value(8, 2), 42);
}

}  // namespace theory_reference_test
