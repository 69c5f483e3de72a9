#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/FloatText.h"

namespace bloom {
namespace {

std::string Text(float f) {
    char buf[32];
    return std::string(buf, size_t(FormatFloat(f, buf)));
}

TEST(FloatText, WritesTheShortestTextThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.1f, "0.1"},
                 {1.0f, "1"},
                 {-2.25f, "-2.25"},
                 {0.0f, "0"},
                 {1e-5f, "1e-05"},
                 {10.0f, "10"},
                 {-1500.0f, "-1500"},
                 {1e6f, "1e+06"},
                 {123456.79f, "123456.79"},
                 {1.0f / 3, "0.33333334"},
                 {16.6666679f, "16.666668"},
                 {-0.0f, "-0"},
                 {std::numeric_limits<float>::infinity(), "inf"},
                 {std::nanf(""), "nan"}};
    for (const auto& c : cases) EXPECT_EQ(Text(c.value), c.text) << c.text;
}

TEST(FloatText, EveryWrittenFloatReadsBackExactly) {
    for (float f : {0.1f, 1.0f / 3, 123456.789f, 3.4028235e38f, 1.17549435e-38f, -7.5e-3f, 0.02f}) {
        float back = 0;
        ASSERT_TRUE(ParseFloat(Text(f), back)) << Text(f);
        EXPECT_EQ(back, f) << Text(f);
    }
}

TEST(FloatText, ReadsOnlyAWholeDecimalNumber) {
    for (const char* bad : {"", " 1", "1 ", "+1", "0x1p3", "1.5x", "1e400", "--1", "."}) {
        float out = 42;
        EXPECT_FALSE(ParseFloat(bad, out)) << '"' << bad << '"';
        EXPECT_EQ(out, 42) << bad;
    }
    float out = 0;
    EXPECT_TRUE(ParseFloat("-3.5e2", out));
    EXPECT_EQ(out, -350);
}

}  // namespace
}  // namespace bloom
