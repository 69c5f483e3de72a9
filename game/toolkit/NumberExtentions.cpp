#include "NumberExtentions.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/Mathf.h"
#include "engine/platform/Culture.h"

namespace bloom {

namespace {

// Storage behind the suffix table: "kmbtq" then the 676 letter pairs, back to back.
constexpr size_t kSingleSuffixes = 5;
constexpr size_t kPairSuffixes = 26 * 26;
constexpr std::array<char, kSingleSuffixes + 2 * kPairSuffixes> kSuffixChars = [] {
    std::array<char, kSingleSuffixes + 2 * kPairSuffixes> chars{'k', 'm', 'b', 't', 'q'};
    size_t at = kSingleSuffixes;
    for (char first = 'a'; first <= 'z'; ++first)
        for (char second = 'a'; second <= 'z'; ++second) {
            chars[at++] = first;
            chars[at++] = second;
        }
    return chars;
}();

// ln 1000 as the two rules compute it: in float for 32-bit amounts, in double otherwise.
constexpr float kLn1000Float = 6.9077554f;
constexpr double kLn1000 = 6.907755278982137;

// Plain integer digits with the culture's minus sign.
std::string PlainNumber(int64_t x) { return Culture::FormatFixed(double(x), 0, false); }

std::string TwoDecimals(double q) { return Culture::FormatFixed(q, 2, false); }

std::string Suffix(int n) { return std::string(NumberExtentions::CURRENCY_ABBREVATIONS[size_t(n - 1)]); }

// Rule B: at most four characters of the two-decimal amount, without a dangling separator.
std::string AbbreviateLarge(double num) {
    int n = int(std::log(num) / kLn1000);
    double q = num / std::pow(1000.0, n);
    std::string s = TwoDecimals(q);
    // Four characters, counted as the culture writes them (a separator may be more than one byte).
    size_t end = 0;
    for (int chars = 0; end < s.size() && chars < 4; ++chars)
        do ++end;
        while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80);
    s.resize(end);
    const std::string separator = Culture::DecimalSeparator();
    if (!separator.empty()) {
        while (s.starts_with(separator)) s.erase(0, separator.size());
        while (s.ends_with(separator)) s.resize(s.size() - separator.size());
    }
    return s + Suffix(n);
}

}  // namespace

constinit const std::array<std::string_view, 681> NumberExtentions::CURRENCY_ABBREVATIONS = [] {
    std::array<std::string_view, 681> table{};
    for (size_t i = 0; i < kSingleSuffixes; ++i) table[i] = std::string_view(kSuffixChars.data() + i, 1);
    for (size_t i = 0; i < kPairSuffixes; ++i)
        table[kSingleSuffixes + i] = std::string_view(kSuffixChars.data() + kSingleSuffixes + 2 * i, 2);
    return table;
}();

std::string NumberExtentions::GetOrderText(int index, bool withNumber) {
    int r = index % 100;  // keeps the sign of index, so negatives fall through to "th"
    int d = r % 10;
    bool teen = r >= 11 && r <= 19;
    std::string_view lower = "th", upper = "TH";
    if (!teen && d == 1) lower = "st", upper = "ST";
    if (!teen && d == 2) lower = "nd", upper = "ND";
    if (!teen && d == 3) lower = "rd", upper = "RD";
    if (withNumber) return PlainNumber(index) + std::string(lower);
    return std::string(upper);
}

std::string NumberExtentions::AbbrivateNum(int num) {
    if (num < 1000) return PlainNumber(num);
    int n = int(std::log(float(num)) / kLn1000Float);
    double q = double(num) / std::pow(1000.0, n);
    return TwoDecimals(q) + Suffix(n);
}

std::string NumberExtentions::AbbrivateNum(float num) {
    float floored = std::floor(num);
    // Exactly representable bounds: -2^31 is an int, 2^31 is not.
    if (!(floored >= -2147483648.0f && floored < 2147483648.0f))
        throw std::invalid_argument("AbbrivateNum: " + std::to_string(num) + " does not fit a 32-bit amount");
    return AbbrivateNum(int(floored));
}

std::string NumberExtentions::AbbrivateNum(uint64_t num) {
    if (num < 1000) return std::to_string(num);
    return AbbreviateLarge(double(num));
}

std::string NumberExtentions::AbbrivateNum(double num) {
    if (!std::isfinite(num)) throw std::invalid_argument("AbbrivateNum: amount must be finite");
    if (num < 1000) return Culture::FormatFixed(num, 0, true);
    return AbbreviateLarge(num);
}

bool NumberExtentions::Between(int x, int min, int max, bool inclusive) {
    return inclusive ? min <= x && x <= max : min < x && x < max;
}

bool NumberExtentions::Between(float x, float min, float max, bool inclusive) {
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return inclusive ? lo <= x && x <= hi : lo < x && x < hi;
}

int NumberExtentions::Pow(int val, int pow) {
    // Unsigned arithmetic wraps by definition; the result is read back as two's complement.
    uint32_t result = 1;
    for (int i = 0; i < pow; ++i) result *= uint32_t(val);
    return int32_t(result);
}

float NumberExtentions::Pow(float val, int pow) {
    float result = 1;
    for (int i = 0; i < pow; ++i) result *= val;
    return result;
}

double NumberExtentions::Pow(double val, int pow) {
    double result = 1;
    for (int i = 0; i < pow; ++i) result *= val;
    return result;
}

double NumberExtentions::Lerp(float t, double start, double end) {
    return (end - start) * double(Mathf::Clamp01(t)) + start;
}

Vec2 NumberExtentions::DegreeToDirection(float deg) {
    float r = deg * 0.0174532924f;
    return {std::cos(r), std::sin(r)};
}

}  // namespace bloom
