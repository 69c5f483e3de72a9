#include "StringExtentions.h"

#include <unicode/locid.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

namespace bloom {

namespace {
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool SameCode(const UChar* currency, int32_t length, std::string_view isoCode) {
    if (size_t(length) != isoCode.size()) return false;
    for (size_t i = 0; i < isoCode.size(); ++i)
        if (currency[i] > 0x7f || AsciiUpper(char(currency[i])) != AsciiUpper(isoCode[i])) return false;
    return true;
}
}  // namespace

std::string StringExtentions::ToCurrencySymbol(std::string_view isoCode) {
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
        const icu::Locale& culture = locales[i];
        // Only specific cultures (language and region) have a region to ask.
        if (culture.getName()[0] == '\0' || culture.getCountry()[0] == '\0') continue;
        UErrorCode status = U_ZERO_ERROR;
        UChar currency[4] = {};
        int32_t length = ucurr_forLocale(culture.getName(), currency, 4, &status);
        // Regions without a currency of their own (the world, Latin America…) are skipped.
        if (U_FAILURE(status) || !SameCode(currency, length, isoCode)) continue;
        UBool isChoiceFormat = false;
        int32_t symbolLength = 0;
        const UChar* symbol =
            ucurr_getName(currency, culture.getName(), UCURR_SYMBOL_NAME, &isChoiceFormat, &symbolLength, &status);
        if (U_FAILURE(status)) continue;
        std::string out;
        icu::UnicodeString(symbol, symbolLength).toUTF8String(out);
        return out;
    }
    return std::string(isoCode);
}

}  // namespace bloom
