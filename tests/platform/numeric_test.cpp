/*
 * Pins down the number rules the program relies on: rounding, remainders, reading numbers from
 * text, range checks and the byte order of colours. Each function is called directly with literal
 * values, most of them at an edge such as a half, a negative or an overflow. No state is shared
 * between the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/colors.h"
#include "platform/numeric.h"

namespace numeric_test {

using namespace tq;

TEST(Numeric, IntRoundsDownAlsoBelowZero) {
    EXPECT_EQ(Int(2.9), 2);
    EXPECT_EQ(Int(-0.5), -1);
    EXPECT_EQ(Int(-4627.2), -4628);
    EXPECT_EQ(Int(3.0), 3);
}

TEST(Numeric, RoundHalfEvenTable) {
    struct Case { double in; int out; };
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2, while 2.5001 is past the half
    // and gives 3.
    for (const Case& c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}})
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Numeric, ModKeepsTheSignOfTheDividend) {
    EXPECT_EQ(Mod(-7, 3), -1);
    EXPECT_EQ(Mod(7, -3), 1);
    EXPECT_EQ(Mod(5, 0), 0);
}

TEST(Numeric, ValReadsTheLeadingNumber) {
    struct Case { const char* in; double out; };
    for (const Case& c : {Case{"85%", 85}, {"  -12abc", -12}, {"3.5x", 3.5}, {"abc", 0}, {"", 0}, {".", 0}, {"+7", 7}})
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.in)), c.out) << c.in;
    // Beyond the range of a double: too large is infinite, too small is 0.
    const QString zeros(400, u'0');
    EXPECT_EQ(Val("1" + zeros), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val("-9" + zeros + "x"), -std::numeric_limits<double>::infinity());
    // Length alone is no overflow: the 402 zeros in front add nothing, and the value is still
    // -7.5.
    EXPECT_EQ(Val("-00" + zeros + "7.5"), -7.5);
    EXPECT_EQ(Val("0." + zeros + "1"), 0.0);
}

TEST(Numeric, WholeNumberInRoundsOnlyWhatLiesInTheRange) {
    struct Case { double in; std::optional<int> out; };
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding comes before the range check: -32768.4 becomes -32768 and is accepted, while
    // 32767.5 becomes 32768 and is refused.
    for (const Case& c : {Case{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-32768.4, -32768}, {32767.5, std::nullopt},
                          {-32768.6, std::nullopt}, {99999999999.0, std::nullopt}, {-1e300, std::nullopt},
                          {inf, std::nullopt}, {std::nan(""), std::nullopt}})
        EXPECT_EQ(WholeNumberIn(c.in, -32768, 32767), c.out) << c.in;
}

TEST(Colors, LiteralsAreBlueGreenRed) {
    EXPECT_EQ(ToQColor(255), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(RGB(255, 0, 255), 0xFF00FFu);
}

}  // namespace numeric_test
