// Short display text for numbers (ordinal endings, amounts abbreviated with a
// suffix such as "k" or "aa") and small numeric helpers.
//
// Text follows the current culture (engine/platform/Culture.h): its decimal
// separator, group separator and minus sign are used; digits are always 0-9.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Vec2.h"

namespace bloom {

struct NumberExtentions {
    // Suffix for amounts of 1000^n at index n − 1: "k", "m", "b", "t", "q", then every
    // lower-case pair "aa" … "zz" (so 1000^6 is "aa", 1000^32 is "ba").
    static const std::array<std::string_view, 681> CURRENCY_ABBREVATIONS;

    // Ordinal of `index`: with `withNumber` the number and a lower-case ending
    // ("21st", "112th"), otherwise the upper-case ending alone ("ST"). Negative
    // numbers always take "th".
    static std::string GetOrderText(int index, bool withNumber);

    // Below 1000 (negatives included) the plain number; otherwise the amount over
    // 1000^n with exactly two decimals and the suffix: 1500 is "1.50k". The power is
    // chosen before rounding, so 999999 is "1000.00k".
    static std::string AbbrivateNum(int num);
    // `num` floored, then as the integer form. Throws std::invalid_argument when the
    // floored value is not a 32-bit integer (not-a-number included).
    static std::string AbbrivateNum(float num);
    // Below 1000 the plain number; otherwise at most four characters of the
    // two-decimal amount, without a dangling decimal separator, and the suffix:
    // 1500 is "1.50k", 15300 "15.3k", 153000 "153k", 999999 "1000k".
    static std::string AbbrivateNum(uint64_t num);
    // As the unsigned form, but below 1000 (negatives included) the number rounded
    // with group separators ("N0"): 999.6 is "1,000". Throws std::invalid_argument
    // for infinities and not-a-number.
    static std::string AbbrivateNum(double num);

    // With `inclusive` min ≤ x ≤ max, else min < x < max; bounds taken as given, so
    // min > max is never between.
    static bool Between(int x, int min, int max, bool inclusive);
    // As above after putting the bounds in order; not-a-number is never between.
    static bool Between(float x, float min, float max, bool inclusive);

    // `val` multiplied by itself `pow` times; 1 when pow ≤ 0. The integer form wraps
    // around on overflow (2^31 is −2147483648).
    static int Pow(int val, int pow);
    static float Pow(float val, int pow);
    static double Pow(double val, int pow);

    // (end − start) × clamp(t, 0, 1) + start.
    static double Lerp(float t, double start, double end);

    // Unit direction of an angle in degrees: 0 is (1, 0), 90 is (0, 1).
    static Vec2 DegreeToDirection(float deg);
};

}  // namespace bloom
