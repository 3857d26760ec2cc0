#include <gtest/gtest.h>

#include "common/values.h"
#include "theory/staff_letters.h"

namespace staff_letters_test {

using namespace tq;

TEST(StaffLetters, EveryStepInTheFourClefs) {
    // Letters from step -7 (two octaves under the bottom line's letter) to
    // step 16: the bottom line is E in the treble clef, G in the bass clef,
    // F in the alto clef and D in the tenor clef.
    struct Column { int clef; bool tenor; const char* letters; };
    for (const Column& c : {Column{clefTreble, false, "EFGABCDEFGABCDEFGABCDEFG"},
                            {clefBass, false, "GABCDEFGABCDEFGABCDEFGAB"},
                            {clefC, false, "FGABCDEFGABCDEFGABCDEFGA"},
                            {clefC, true, "DEFGABCDEFGABCDEFGABCDEF"}}) {
        for (int step = -7; step <= 16; ++step)
            EXPECT_EQ(LetterNameAtStep(c.clef, c.tenor, step), QString(QChar::fromLatin1(c.letters[step + 7])))
                << "clef " << c.clef << (c.tenor ? " tenor" : "") << " step " << step;
        EXPECT_EQ(LetterNameAtStep(c.clef, c.tenor, -8), "");
        EXPECT_EQ(LetterNameAtStep(c.clef, c.tenor, 17), "");
    }
    // The tenor flag only matters to the C clef.
    EXPECT_EQ(LetterNameAtStep(clefTreble, true, 0), "E");
    EXPECT_EQ(LetterNameAtStep(clefBass, true, 0), "G");
    for (int clef : {3, -1}) EXPECT_EQ(LetterNameAtStep(clef, false, 0), "") << clef;
}

}  // namespace staff_letters_test
