#include "FloatText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace bloom {

namespace {

// The shortest text of a float that reads back the same: up to nine rounds of
// printing and reading back.
int FormatFloatUncached(float value, char* out) {
    if (std::isnan(value)) return std::snprintf(out, 32, "nan");
    if (std::isinf(value)) return std::snprintf(out, 32, value < 0 ? "-inf" : "inf");
    // Nine significant digits always read back; the first shorter one that
    // does is the shortest. (The C locale's decimal point: nothing sets another.)
    int length = 0, digits = 1;
    for (; digits <= 9; ++digits) {
        length = std::snprintf(out, 32, "%.*g", digits, double(value));
        if (std::strtof(out, nullptr) == value) break;
    }
    // %g turns to an exponent as soon as the digits run out ("1e+01" for ten);
    // the same digits without one are taken wherever they are no longer.
    const char* e = std::strchr(out, 'e');
    if (!e) return length;
    const int exponent = std::atoi(e + 1);
    char fixed[64];
    const int fixedLength = std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), double(value));
    if (fixedLength > length || fixedLength >= 32) return length;
    std::memcpy(out, fixed, size_t(fixedLength) + 1);
    return fixedLength;
}

}  // namespace

int FormatFloat(float value, char* out) {
    // Play reports the same few values again and again (a sound's pitch, an
    // animator's parameter): the texts of recent ones are kept by their bits,
    // one place per hash, for each thread.
    struct Entry {
        uint32_t bits = 0;
        int length = -1;  // none yet
        char text[32];
    };
    static thread_local std::array<Entry, 32> recent;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Entry& e = recent[(bits * 2654435761u) >> 27];
    if (e.length < 0 || e.bits != bits) {
        e.length = FormatFloatUncached(value, e.text);
        e.bits = bits;
    }
    std::memcpy(out, e.text, size_t(e.length) + 1);
    return e.length;
}

bool ParseFloat(std::string_view text, float& out) {
    // strtof alone would also take leading space, a plus sign and hex digits.
    if (text.empty() || text.size() > 64 || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.front() == '+' || text.find_first_of("xX") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

}  // namespace bloom
