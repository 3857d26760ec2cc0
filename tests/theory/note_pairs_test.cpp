/*
 * Checks the helpers that compare notes in pairs: the distance in steps, the number in an interval
 * name, which note lies lower and which of four values match. Expected results are literals. No
 * test depends on another.
 */
#include <gtest/gtest.h>

#include "theory/note_pairs.h"

namespace note_pairs_test {

using namespace tq;

TEST(NotePairs, StepsBetweenRoundsHalvesToEven) {
    struct Case { double a, b; int steps; };
    // A step is 75 units, in either direction. 37.5 is half a step and gives 0, while 112.5 (1.5
    // steps) and 187.5 (2.5 steps) both give 2.
    for (const Case& c : {Case{1125, 1125, 0}, {1125, 975, 2}, {975, 1125, 2}, {0, 37.5, 0}, {0, 112.5, 2},
                          {0, 187.5, 2}, {-4627.2, -4477.2, 2}, {100, 140, 1}, {100, 136, 0}}) {
        EXPECT_EQ(StepsBetween(c.a, c.b), c.steps) << c.a << " " << c.b;
    }
}

TEST(NotePairs, IntervalNumberReadsTheLastDigit) {
    struct Case { const char* name; int n; };
    // Without a digit, or with 0 as the digit, the result falls back to 1.
    for (const Case& c : {Case{"P8", 8}, {"M3", 3}, {"m7", 7}, {"A4", 4}, {"P1", 1}, {"Unison", 1},
                          {"maj", 1}, {"", 1}, {"x0", 1}}) {
        EXPECT_EQ(IntervalNumber(c.name), c.n) << c.name;
    }
}

TEST(NotePairs, LowerAndUpperNote) {
    // The first coordinate grows downwards, so 1050 lies below 900.
    const NotePlace high{900, 2000, 17}, low{1050, 2000, 17};
    EXPECT_EQ(ValueOfLowerNote(high, low, 1, 2), 2);
    EXPECT_EQ(ValueOfLowerNote(low, high, 1, 2), 1);
    EXPECT_EQ(ValueOfUpperNote(high, low, 1, 2), 1);
    EXPECT_EQ(ValueOfUpperNote(low, high, 1, 2), 2);

    // Same height: the left note is the lower, the right one the upper.
    const NotePlace left{975, 1500, 17}, right{975, 3000, 17};
    EXPECT_EQ(ValueOfLowerNote(left, right, 1, 2), 1);
    EXPECT_EQ(ValueOfLowerNote(right, left, 1, 2), 2);
    EXPECT_EQ(ValueOfUpperNote(left, right, 1, 2), 2);
    EXPECT_EQ(ValueOfUpperNote(right, left, 1, 2), 1);

    // Same place: the smaller head offset makes note 1 the lower one.
    const NotePlace plain{975, 1500, 17}, shifted{975, 1500, 32};
    EXPECT_EQ(ValueOfLowerNote(plain, shifted, 1, 2), 1);
    EXPECT_EQ(ValueOfLowerNote(shifted, plain, 1, 2), 2);
    EXPECT_EQ(ValueOfUpperNote(plain, shifted, 1, 2), 2);
    EXPECT_EQ(ValueOfUpperNote(shifted, plain, 1, 2), 1);
    // On a complete tie the lower is note 2 and the upper note 1, so the two functions still pick
    // different notes.
    EXPECT_EQ(ValueOfLowerNote(plain, plain, 1, 2), 2);
    EXPECT_EQ(ValueOfUpperNote(plain, plain, 1, 2), 1);
}

TEST(NotePairs, FindEqualPairTakesTheLastPair) {
    struct Case { std::array<int, 4> values; int first, second; };
    // Positions count from 1. In 5 3 5 3 both 1-3 and 2-4 match, and 2-4 wins.
    for (const Case& c : {Case{{5, 3, 5, 3}, 2, 4}, {{1, 2, 3, 1}, 1, 4}, {{1, 2, 2, 4}, 2, 3},
                          {{6, 6, 6, 6}, 3, 4}, {{1, 1, 3, 4}, 1, 2}}) {
        int second = -1;
        EXPECT_EQ(FindEqualPair(c.values, second), c.first);
        EXPECT_EQ(second, c.second);
    }
    int untouched = 9;
    // Callers must test for 0 first, since the second argument then keeps its old value.
    EXPECT_EQ(FindEqualPair({1, 2, 3, 4}, untouched), 0);
    EXPECT_EQ(untouched, 9);
}

}  // namespace note_pairs_test
