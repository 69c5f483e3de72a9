// The desktop's culture data: ICU.
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numsys.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <cstring>

#include "Culture.h"

namespace bloom::Culture {

namespace {

icu::Locale Current() {
    const icu::Locale& locale = icu::Locale::getDefault();
    // ICU names the C/POSIX locale en_US_POSIX, whose number patterns have no
    // grouping; the root locale is the invariant culture's match.
    if (std::strcmp(locale.getName(), "en_US_POSIX") == 0) return icu::Locale::getRoot();
    return locale;
}

// The process default at start, for Use("").
const icu::Locale& HostDefault() {
    static const icu::Locale host = icu::Locale::getDefault();
    return host;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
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
    UErrorCode status = U_ZERO_ERROR;
    if (tag.empty()) {
        icu::Locale::setDefault(HostDefault(), status);
        return U_SUCCESS(status);
    }
    HostDefault();  // remember the host's own before the first change
    icu::Locale culture = icu::Locale::forLanguageTag(icu::StringPiece(tag.data(), int32_t(tag.size())), status);
    if (U_FAILURE(status) || culture.isBogus()) return false;
    icu::Locale::setDefault(culture, status);
    return U_SUCCESS(status);
}

std::string Tag() {
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = icu::Locale::getDefault().toLanguageTag<std::string>(status);
    return U_SUCCESS(status) ? tag : std::string();
}

std::string FormatFixed(double x, int decimals, bool grouping) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = icu::number::NumberFormatter::withLocale(Current())
                         .precision(icu::number::Precision::fixedFraction(decimals))
                         .grouping(grouping ? UNUM_GROUPING_ON_ALIGNED : UNUM_GROUPING_OFF)
                         .roundingMode(UNUM_ROUND_HALFUP);
    icu::NumberingSystem* latin = icu::NumberingSystem::createInstanceByName("latn", status);
    if (U_SUCCESS(status)) formatter = std::move(formatter).adoptSymbols(latin);
    status = U_ZERO_ERROR;
    return ToUtf8(formatter.formatDouble(x, status).toString(status));
}

std::string DecimalSeparator() {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(Current(), status);
    return ToUtf8(symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
}

std::string CurrencySymbol(std::string_view isoCode) {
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
        return ToUtf8(icu::UnicodeString(symbol, symbolLength));
    }
    return std::string(isoCode);
}

}  // namespace bloom::Culture
