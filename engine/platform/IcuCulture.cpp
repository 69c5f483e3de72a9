// The desktop's culture data: ICU, through its C interface. The library is
// loaded when a culture is first asked about, not at start: a headless level
// formats no number through it, and a program that never loads ICU need not
// load the C++ runtime library either (the program carries its own).
#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/unumberformatter.h>
#include <unicode/ustring.h>
#include <unicode/uvernum.h>

#include <cstring>
#include <string>

#include "Culture.h"
#include "SharedLibrary.h"

namespace bloom::Culture {

namespace {

// ICU names its calls with its version ("uloc_getDefault_72"); these macros
// spell a call's name as the library exports it.
#define BLOOM_ICU_NAME(name) BLOOM_ICU_TEXT(name)
#define BLOOM_ICU_TEXT(name) #name

#define BLOOM_ICU_CALLS(X)                                                                                   \
    X(uloc_getDefault) X(uloc_setDefault) X(uloc_forLanguageTag) X(uloc_toLanguageTag) X(uloc_countAvailable) \
    X(uloc_getAvailable) X(uloc_getCountry) X(ucurr_forLocale) X(ucurr_getName) X(u_strToUTF8WithSub)        \
    X(unum_open) X(unum_getSymbol) X(unum_close) X(unumf_openForSkeletonAndLocale) X(unumf_openResult)       \
    X(unumf_formatDouble) X(unumf_resultToString) X(unumf_closeResult) X(unumf_close)

#define BLOOM_ICU_SLOT(name) decltype(&::name) name = nullptr;
BLOOM_ICU_CALLS(BLOOM_ICU_SLOT)
#undef BLOOM_ICU_SLOT

// Whether every call above is there (loaded once; false for good when the library is missing).
bool LoadIcu() {
    static const bool loaded = [] {
        // The formatting library brings the common one it stands on.
        const SharedLibrary library("libicui18n.so." U_ICU_VERSION_SHORT);
        bool all = library.open();
#define BLOOM_ICU_FIND(name) all = library.Find(name, BLOOM_ICU_NAME(name)) && all;
        BLOOM_ICU_CALLS(BLOOM_ICU_FIND)
#undef BLOOM_ICU_FIND
        return all;
    }();
    return loaded;
}

// The current locale's name. ICU names the C/POSIX locale en_US_POSIX, whose
// number patterns have no grouping; the root locale ("") is the invariant
// culture's match.
std::string Current() {
    const char* name = uloc_getDefault();
    if (std::strcmp(name, "en_US_POSIX") == 0) return "";
    return name;
}

// The process default at start, for Use("").
const std::string& HostDefault() {
    static const std::string host = uloc_getDefault();
    return host;
}

std::string ToUtf8(const UChar* text, int32_t length) {
    std::string out(size_t(length) * 3, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t written = 0;
    u_strToUTF8WithSub(out.data(), int32_t(out.size()), &written, text, length, 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? size_t(written) : 0);
    return out;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool SameCode(const UChar* currency, int32_t length, std::string_view isoCode) {
    if (size_t(length) != isoCode.size()) return false;
    for (size_t i = 0; i < isoCode.size(); ++i)
        if (currency[i] > 0x7f || AsciiUpper(char(currency[i])) != AsciiUpper(isoCode[i])) return false;
    return true;
}

}  // namespace

bool Use(std::string_view tag) {
    if (!LoadIcu()) return false;
    UErrorCode status = U_ZERO_ERROR;
    if (tag.empty()) {
        uloc_setDefault(HostDefault().c_str(), &status);
        return U_SUCCESS(status);
    }
    HostDefault();  // remember the host's own before the first change
    // A tag is known only when all of it reads as one.
    const std::string text(tag);
    char name[ULOC_FULLNAME_CAPACITY] = {};
    int32_t parsed = 0;
    const int32_t length = uloc_forLanguageTag(text.c_str(), name, sizeof name, &parsed, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || parsed != int32_t(text.size()) ||
        length < 0)
        return false;
    uloc_setDefault(name, &status);
    return U_SUCCESS(status);
}

std::string Tag() {
    if (!LoadIcu()) return {};
    UErrorCode status = U_ZERO_ERROR;
    char tag[ULOC_FULLNAME_CAPACITY] = {};
    const int32_t length = uloc_toLanguageTag(uloc_getDefault(), tag, sizeof tag, false, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return {};
    return std::string(tag, size_t(length));
}

std::string FormatFixed(double x, int decimals, bool grouping) {
    if (!LoadIcu()) return {};
    // Exactly `decimals` decimals, halves away from zero, always 0-9.
    std::u16string skeleton = decimals > 0 ? u"." + std::u16string(size_t(decimals), u'0') : u"precision-integer";
    skeleton += grouping ? u" group-on-aligned" : u" group-off";
    skeleton += u" rounding-mode-half-up numbering-system/latn";
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormatter* formatter = unumf_openForSkeletonAndLocale(
        reinterpret_cast<const UChar*>(skeleton.data()), int32_t(skeleton.size()), Current().c_str(), &status);
    UFormattedNumber* result = unumf_openResult(&status);
    unumf_formatDouble(formatter, x, result, &status);
    // Room for most numbers at once; a longer one (a large double in full) is written again at its length.
    std::u16string text(64, u'\0');
    int32_t length = unumf_resultToString(result, reinterpret_cast<UChar*>(text.data()), 64, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        text.assign(size_t(length), u'\0');
        length = unumf_resultToString(result, reinterpret_cast<UChar*>(text.data()), length, &status);
    }
    unumf_closeResult(result);
    unumf_close(formatter);
    if (U_FAILURE(status)) return {};
    return ToUtf8(reinterpret_cast<const UChar*>(text.data()), length);
}

std::string DecimalSeparator() {
    if (!LoadIcu()) return ".";
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat* format = unum_open(UNUM_DECIMAL, nullptr, 0, Current().c_str(), nullptr, &status);
    UChar symbol[16];
    const int32_t length = unum_getSymbol(format, UNUM_DECIMAL_SEPARATOR_SYMBOL, symbol, 16, &status);
    unum_close(format);
    if (U_FAILURE(status) || length > 16) return ".";
    return ToUtf8(symbol, length);
}

std::string CurrencySymbol(std::string_view isoCode) {
    if (!LoadIcu()) return std::string(isoCode);
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char* culture = uloc_getAvailable(i);
        // Only specific cultures (language and region) have a region to ask.
        UErrorCode status = U_ZERO_ERROR;
        char country[ULOC_COUNTRY_CAPACITY] = {};
        if (!culture || culture[0] == '\0' || uloc_getCountry(culture, country, sizeof country, &status) <= 0 ||
            U_FAILURE(status))
            continue;
        UChar currency[4] = {};
        int32_t length = ucurr_forLocale(culture, currency, 4, &status);
        // Regions without a currency of their own (the world, Latin America…) are skipped.
        if (U_FAILURE(status) || !SameCode(currency, length, isoCode)) continue;
        UBool isChoiceFormat = false;
        int32_t symbolLength = 0;
        const UChar* symbol = ucurr_getName(currency, culture, UCURR_SYMBOL_NAME, &isChoiceFormat, &symbolLength, &status);
        if (U_FAILURE(status)) continue;
        return ToUtf8(symbol, symbolLength);
    }
    return std::string(isoCode);
}

}  // namespace bloom::Culture
