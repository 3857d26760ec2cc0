/*
 * Checks bar and beat lengths and the splitting of a duration into single note values, where a
 * quarter is 2048 ticks. Splitting is tested one call at a time, then in the loop a caller would
 * run. Failures are read from the fake message box's record.
 */
#include <gtest/gtest.h>

#include "support/fakes.h"
#include "theory/rhythm.h"

namespace rhythm_test {

using namespace tq;

TEST(Rhythm, BarAndBeatLengths) {
    struct Case { int kind, code; double quarters, beat; };
    // Bars are in quarters but beats in ticks: kind 4 with code 3 has 3 * 2048 / 3072 = 2 beats.
    // An unknown kind or code gives 0 for both.
    for (const Case& c : {Case{2, 2, 3, 2048}, {4, 3, 3, 3072}, {1, 1, 4, 4096}, {6, 3, 6, 3072},
                          {3, 2, 4, 2048}, {5, 4, 2.25, 1536}, {7, 2, 0, 0}, {0, 2, 0, 0}, {1, 5, 0, 0}}) {
        EXPECT_DOUBLE_EQ(BarLengthInQuarters(c.kind, c.code), c.quarters) << c.kind << "/" << c.code;
        EXPECT_DOUBLE_EQ(BeatLengthInTicks(c.kind, c.code), c.beat) << c.kind << "/" << c.code;
    }
}

TEST(Rhythm, SplitDurationTable) {
    struct Case { int d, code, rest; };
    // The largest fitting value is not always taken: 6144 gives a quarter and leaves 4096,
    // although a half would fit.
    for (const Case& c : {Case{8192, 0, 0}, {4096, 1, 0}, {2048, 2, 0}, {256, 5, 0}, {3072, 2, 1024},
                          {6144, 2, 4096}, {1536, 3, 512}, {768, 4, 256}, {12288, 2, 10240}}) {
        int rest = -1;
        EXPECT_EQ(SplitDuration(c.d, rest), c.code) << c.d;
        EXPECT_EQ(rest, c.rest) << c.d;
    }
    EXPECT_TRUE(tqtest::Fakes().modal.messages.empty());
}

TEST(Rhythm, WritingALongDurationEndsAtZero) {
    // A caller writes a duration note by note until nothing is left.
    int d = 6144 + 768, rest = 0, notes = 0, total = 0;
    while (d > 0) {
        const int code = SplitDuration(d, rest);
        // A failed split sets the rest to 0, so the total would still add up; only this check
        // catches it.
        ASSERT_GE(code, 0);
        total += d - rest;
        d = rest;
        ++notes;
    }
    EXPECT_EQ(total, 6912);
    EXPECT_EQ(notes, 5);  // three quarters, a sixteenth, a thirty-second
}

TEST(Rhythm, UnresolvableDurationReportsAndFails) {
    // 384 fails although it exceeds 256, the shortest value in the table above.
    for (int d : {384, 0, -2048, 100}) {
        int rest = 99;
        EXPECT_EQ(SplitDuration(d, rest), -1) << d;
        EXPECT_EQ(rest, 0);
    }
    const auto& m = tqtest::Fakes().modal.messages;
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].prompt, "Cannot resolve rhythm");
    EXPECT_EQ(m[0].title, "Rhythm Error");
    EXPECT_EQ(m[0].style, vbOKOnly | vbCritical);
}

}  // namespace rhythm_test
