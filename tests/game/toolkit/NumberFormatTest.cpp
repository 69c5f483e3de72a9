/*
 * Checks how numbers are turned into text and a few numeric and currency helpers. Formatted
 * amounts depend on the process-wide culture, so those cases use a fixture that selects one before
 * the body and resets it afterwards; a body may switch culture part-way. Cases whose results are
 * plain numbers or flags skip the fixture. The overload chosen by the argument type matters
 * throughout, because int, float, uint64_t and double amounts are shortened by different rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Culture.h"
#include "game/toolkit/NumberExtentions.h"
#include "game/toolkit/StringExtentions.h"

using namespace bloom;

namespace {

// Runs each test under a known culture and puts the process default back after.
class NumberText : public ::testing::Test {
protected:
    void SetUp() override { Use("en-US"); }
    // Runs even when the body stops on a fatal failure, so a culture chosen by one test does not
    // leak into the next.
    void TearDown() override { Culture::Use(""); }
    // A failed ASSERT returns from this helper alone. Called from SetUp it still prevents the body
    // from running, as gtest skips it after a fatal failure, but a body that calls Use itself
    // carries on.
    static void Use(const char* culture) { ASSERT_TRUE(Culture::Use(culture)) << culture; }
};

}  // namespace

TEST_F(NumberText, OrdinalEndings) {
    struct Case {
        int index;
        const char* text;
    };
    // The last two digits are looked at before the last one, so 111 ends like 11 and not like 1.
    // Zero and negative numbers take "th" whatever their digits.
    for (const Case& c : std::vector<Case>{{1, "1st"},
                                           {2, "2nd"},
                                           {3, "3rd"},
                                           {4, "4th"},
                                           {11, "11th"},
                                           {12, "12th"},
                                           {13, "13th"},
                                           {21, "21st"},
                                           {101, "101st"},
                                           {111, "111th"},
                                           {112, "112th"},
                                           {0, "0th"},
                                           {-1, "-1th"},
                                           {-22, "-22th"}}) {
        EXPECT_EQ(NumberExtentions::GetOrderText(c.index, true), c.text);
    }
    // Without the number, the ending is returned alone and in capitals.
    EXPECT_EQ(NumberExtentions::GetOrderText(22, false), "ND");
    EXPECT_EQ(NumberExtentions::GetOrderText(12, false), "TH");
    EXPECT_EQ(NumberExtentions::GetOrderText(1, false), "ST");
}

TEST_F(NumberText, SuffixTableRunsFromThousandsThroughLetterPairs) {
    const auto& table = NumberExtentions::CURRENCY_ABBREVATIONS;
    // Five single-letter suffixes and 26 * 26 = 676 letter pairs make 681.
    ASSERT_EQ(table.size(), 681u);
    EXPECT_EQ(table[0], "k");
    EXPECT_EQ(table[4], "q");
    // Index i stands for 1000 to the power i + 1. The pairs starting with a fill 5 to 30, so "ba"
    // comes at 31 and "zz" at 5 + 675 = 680.
    EXPECT_EQ(table[5], "aa");   // 1000^6
    EXPECT_EQ(table[30], "az");  // 1000^31
    EXPECT_EQ(table[31], "ba");  // 1000^32
    EXPECT_EQ(table[680], "zz");
}

TEST_F(NumberText, IntegerAmountsKeepTwoDecimals) {
    struct Case {
        int num;
        const char* text;
    };
    // Amounts under 1000, negative ones included, are printed in full, so -5000 gets no suffix.
    // 999999 is divided by 1000 to 999.999, and rounding that to two decimals gives 1000.00 with
    // the k already fixed.
    for (const Case& c : std::vector<Case>{{999, "999"},
                                           {1000, "1.00k"},
                                           {1500, "1.50k"},
                                           {999999, "1000.00k"},  // power chosen before rounding
                                           {1000000, "1.00m"},
                                           {1000000000, "1.00b"},
                                           {2147483647, "2.15b"},
                                           {-5000, "-5000"}}) {
        EXPECT_EQ(NumberExtentions::AbbrivateNum(c.num), c.text);
    }
    EXPECT_EQ(NumberExtentions::AbbrivateNum(1999.9f), "2.00k");  // floored to 1999 first
}

TEST_F(NumberText, LargeAmountsKeepFourCharacters) {
    struct Case {
        uint64_t num;
        const char* text;
    };
    // At most four characters of the number are kept, the separator included: 15.3 fits, and 153
    // loses a separator left at its end. Rounding up can still show 1000k, as the suffix is chosen
    // first.
    for (const Case& c : std::vector<Case>{{999, "999"},
                                           {1500, "1.50k"},
                                           {15300, "15.3k"},
                                           {153000, "153k"},
                                           {999999, "1000k"},
                                           {999999999, "1000m"},
                                           {1000000000000000000ull, "1.00aa"},
                                           {std::numeric_limits<uint64_t>::max(), "18.4aa"}}) {
        EXPECT_EQ(NumberExtentions::AbbrivateNum(c.num), c.text);
        // A double cannot hold the largest uint64_t exactly and rounds it to 2^64, but the text is
        // the same 18.4aa.
        EXPECT_EQ(NumberExtentions::AbbrivateNum(double(c.num)), c.text);
    }
    // Below 1000 the double form rounds with group separators instead.
    EXPECT_EQ(NumberExtentions::AbbrivateNum(999.6), "1,000");
    // Being below 1000, a negative amount of any size stays in full; this form groups the digits,
    // unlike the int form, which prints -5000 bare.
    EXPECT_EQ(NumberExtentions::AbbrivateNum(-12345.5), "-12,346");
}

TEST_F(NumberText, FollowsTheCultureSeparators) {
    Use("de-DE");
    EXPECT_EQ(NumberExtentions::AbbrivateNum(1500), "1,50k");
    // The braces select the four-character overload; the plain 1500 above is an int and keeps two
    // decimals.
    EXPECT_EQ(NumberExtentions::AbbrivateNum(uint64_t{15300}), "15,3k");
    // A dangling decimal comma is trimmed like a dangling point.
    EXPECT_EQ(NumberExtentions::AbbrivateNum(uint64_t{153000}), "153k");
    EXPECT_EQ(NumberExtentions::AbbrivateNum(999.6), "1.000");
    // The C locale (what an unset LANG gives) reads like the invariant culture.
    Use("en-US-u-va-posix");
    EXPECT_EQ(NumberExtentions::AbbrivateNum(999.6), "1,000");
    EXPECT_EQ(NumberExtentions::AbbrivateNum(1500), "1.50k");
}

TEST_F(NumberText, AmountsThatAreNoNumberAreRefused) {
    EXPECT_THROW(NumberExtentions::AbbrivateNum(std::nanf("")), std::invalid_argument);
    // Float amounts have to fit an int once floored, and 3e9 is above 2147483647. The lowest int,
    // -2147483648, is exactly representable as a float and is still accepted below.
    EXPECT_THROW(NumberExtentions::AbbrivateNum(3e9f), std::invalid_argument);
    EXPECT_THROW(NumberExtentions::AbbrivateNum(std::numeric_limits<double>::infinity()), std::invalid_argument);
    EXPECT_EQ(NumberExtentions::AbbrivateNum(-2147483648.0f), "-2147483648");
}

TEST(NumberExtentions, BetweenIntegersKeepsBoundOrderFloatsSortIt) {
    // For ints the bounds are lower then upper, so nothing lies between 10 and 0; the float form
    // swaps them first and accepts 5.
    EXPECT_FALSE(NumberExtentions::Between(5, 10, 0, true));
    EXPECT_TRUE(NumberExtentions::Between(5.0f, 10.0f, 0.0f, true));
    // The last argument says whether a value equal to a bound counts.
    EXPECT_TRUE(NumberExtentions::Between(10, 0, 10, true));
    EXPECT_FALSE(NumberExtentions::Between(10, 0, 10, false));
    EXPECT_FALSE(NumberExtentions::Between(0.0f, 0.0f, 10.0f, false));
    // NaN compares false with both bounds and so is never inside.
    EXPECT_FALSE(NumberExtentions::Between(std::nanf(""), -1.0f, 1.0f, true));
}

TEST(NumberExtentions, PowWrapsIntegersAndIsOneForNoPower) {
    EXPECT_EQ(NumberExtentions::Pow(2, 0), 1);
    // A negative power is treated like zero and gives 1, not a fraction.
    EXPECT_EQ(NumberExtentions::Pow(2, -3), 1);
    EXPECT_EQ(NumberExtentions::Pow(3, 4), 81);
    // 2^31 is one above the largest int and wraps to the lowest.
    EXPECT_EQ(NumberExtentions::Pow(2, 31), std::numeric_limits<int>::min());
    EXPECT_EQ(NumberExtentions::Pow(-2, 3), -8);
    EXPECT_FLOAT_EQ(NumberExtentions::Pow(1.5f, 2), 2.25f);
    EXPECT_DOUBLE_EQ(NumberExtentions::Pow(10.0, 3), 1000.0);
}

TEST(NumberExtentions, LerpClampsAndDirectionFromDegrees) {
    EXPECT_DOUBLE_EQ(NumberExtentions::Lerp(1.5f, 0, 10), 10);
    EXPECT_DOUBLE_EQ(NumberExtentions::Lerp(-1, 0, 10), 0);
    // A quarter of the way from 10 to 20 is 10 + 0.25 * 10 = 12.5; fractions outside 0 to 1 stop
    // at the bounds.
    EXPECT_DOUBLE_EQ(NumberExtentions::Lerp(0.25f, 10, 20), 12.5);
    // Degrees run counter-clockwise from +x, so 90 points up.
    Vec2 right = NumberExtentions::DegreeToDirection(0), up = NumberExtentions::DegreeToDirection(90);
    EXPECT_NEAR(right.x, 1, 1e-6f);
    EXPECT_NEAR(right.y, 0, 1e-6f);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_NEAR(up.y, 1, 1e-6f);
}

TEST(StringExtentions, CurrencySymbolFromRegionData) {
    // The code is matched without regard to case, and an unknown one such as QQQ comes back
    // unchanged.
    EXPECT_EQ(StringExtentions::ToCurrencySymbol("usd"), "$");
    EXPECT_EQ(StringExtentions::ToCurrencySymbol("EUR"), "€");
    EXPECT_EQ(StringExtentions::ToCurrencySymbol("gBp"), "£");
    EXPECT_EQ(StringExtentions::ToCurrencySymbol("QQQ"), "QQQ");
    EXPECT_EQ(StringExtentions::ToCurrencySymbol(""), "");
}
