/*
 * Pins down how a float becomes text and how text becomes a float again. Text() runs the writer,
 * and its output goes back through ParseFloat, so a digit lost on either side shows up as a
 * changed value. Fixed rows settle the exact spelling, and a list written twice shows that earlier
 * texts don't leak into later ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FloatText.h"

namespace bloom {
namespace {

std::string Text(float f) {
    // FormatFloat returns the length of what it wrote, and the string is cut to that, so no
    // terminating zero is needed.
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
    // Comparing texts lets the -0 and nan rows count: as floats, -0 equals 0 and nan equals
    // nothing.
    for (const auto& c : cases) EXPECT_EQ(Text(c.value), c.text) << c.text;
}

TEST(FloatText, EveryWrittenFloatReadsBackExactly) {
    for (float f : {0.1f, 1.0f / 3, 123456.789f, 3.4028235e38f, 1.17549435e-38f, -7.5e-3f, 0.02f}) {
        float back = 0;
        ASSERT_TRUE(ParseFloat(Text(f), back)) << Text(f);
        EXPECT_EQ(back, f) << Text(f);
    }
}

// Recent texts are kept by the float's bits: values that share a place, or
// differ only in sign or the last bit, each still get their own text, asked
// in any order and again.
TEST(FloatText, RepeatedValuesGetTheirOwnTextEachTime) {
    std::vector<float> values;
    // Some values repeat: i = 12 gives 2 * 1 and i = 13 gives 1 * 2.
    for (int i = 0; i < 300; ++i) values.push_back(std::pow(2.0f, float(i % 13) / 12.0f) * float(1 + i / 13));
    values.push_back(-values.front());
    values.push_back(std::nextafter(values.front(), 10.0f));
    values.push_back(0.0f);
    values.push_back(-0.0f);
    std::vector<std::string> first;
    for (float f : values) {
        first.push_back(Text(f));
        float back = 0;
        ASSERT_TRUE(ParseFloat(first.back(), back)) << first.back();
        // -0 == 0 holds, so the value check below would miss a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(f)) << first.back();
        EXPECT_EQ(back, f) << first.back();
    }
    for (size_t i = values.size(); i-- > 0;) EXPECT_EQ(Text(values[i]), first[i]) << i;
    // Of the 304 texts, size() - 3 is index 301, the nextafter value; a value pushed after it
    // would shift this.
    EXPECT_NE(first[0], first[first.size() - 3]);  // the next float up reads differently
}

TEST(FloatText, ReadsOnlyAWholeDecimalNumber) {
    for (const char* bad : {"", " 1", "1 ", "+1", "0x1p3", "1.5x", "1e400", "--1", "."}) {
        // 42 is a marker: a refused text must leave the output as it was.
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
