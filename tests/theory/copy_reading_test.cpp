// A copy read against the rhythm it copies: the grader's reading of a
// finished copy, and the bars its notes stand in while it is written.
#include <gtest/gtest.h>

#include <vector>

#include "theory/copy_reading.h"

namespace copy_reading_test {

using namespace tq;

namespace {

constexpr int kS = 512, kE = 1024, kQ = 2048, kDottedQ = 3072, kH = 4096, kDottedH = 6144;
constexpr int kBar = 6144;  // three quarters

}  // namespace

// A finished copy is read by the fewest notes changed, left out or added:
// an eighth left out of the middle of a bar is left out, not read as the
// quarter after it written short with the last quarter still to come.
TEST(CopyReading, AFinishedCopyLeavesOutTheNoteItLacks) {
    const std::vector<int> given = {kQ, kQ, kQ, kE, kE, kQ};
    const CopyReading r = ReadCopy(given, {kQ, kQ, kQ, kE, kQ});
    EXPECT_EQ(r.given, (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(r.copied, (std::vector<int>{0, 1, 2, 3, -1, 4}));
}

// Each copied note stands in the bar of the note it copies; a copy written
// so far is read from the start, its notes written before their dots
// standing for the notes they begin (the last one too, where the bar before
// it is short of a note), a wrong value keeping its bar, and a
// note more standing with the notes before it, never past the last bar.
TEST(CopyReading, EachCopiedNoteStandsInTheBarOfTheNoteItCopies) {
    struct Case {
        const char* what;
        std::vector<int> given, copy, bars;
    };
    const Case cases[] = {
        {"the first note, its dot still to come", {kDottedQ, kDottedQ, kQ, kQ, kQ}, {kQ}, {0}},
        {"the first bar's notes before their dots, then the next bar's first",
         {kDottedQ, kDottedQ, kQ, kQ, kQ},
         {kQ, kQ, kQ},
         {0, 0, 1}},
        {"a sixteenth for an eighth in the first bar",
         {kE, kE, kQ, kQ, kQ, kQ, kQ},
         {kS, kE, kQ, kQ, kQ, kQ, kQ},
         {0, 0, 0, 0, 1, 1, 1}},
        {"a half for a quarter", {kQ, kQ, kQ, kQ, kQ, kQ}, {kH, kQ, kQ, kQ, kQ, kQ}, {0, 0, 0, 1, 1, 1}},
        {"an eighth more after a right copy", {kQ, kQ, kQ, kQ, kQ, kQ}, {kQ, kQ, kQ, kQ, kQ, kQ, kE}, {0, 0, 0, 1, 1, 1, 1}},
        {"a note more before the first", {kQ, kQ, kQ}, {kE, kQ, kQ, kQ}, {0, 0, 0, 0}},
        {"a bar short of its last sixteenth, then the next bar's first quarter",
         {kQ, kQ, kE, kS, kS, kQ, kQ, kQ},
         {kQ, kQ, kE, kS, kQ},
         {0, 0, 0, 0, 1}},
        {"a bar short of its last sixteenth, then the next bar's dotted half before its dot",
         {kQ, kQ, kE, kS, kS, kDottedH, kQ, kQ, kQ},
         {kQ, kQ, kE, kS, kH},
         {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BarsOfCopy(c.given, c.copy, kBar), c.bars);
    }
}

}  // namespace copy_reading_test
