// The current culture's number texts and currency symbols, for the toolkit's
// formatting helpers. The desktop asks ICU (its default locale, from the
// environment at start); the web asks the browser's Intl (the page's
// language). Both give the same texts for the same culture: digits are always
// 0-9, halves round away from zero, and the C/POSIX locale reads like the
// invariant culture.
#pragma once
#include <string>
#include <string_view>

namespace bloom::Culture {

// Makes the culture named by a language tag ("en-US", "de-DE") the current
// one; "" goes back to the host's own. False, and nothing changed, when the
// host does not know the tag.
bool Use(std::string_view tag);

// The current culture as a language tag, such that Use(Tag()) makes it current
// again (a recording keeps it, so a replay formats numbers alike).
std::string Tag();

// `x` with exactly `decimals` decimals (0 to 6), in the culture's decimal
// separator and minus sign; `grouping` adds its group separators from 1000 up.
std::string FormatFixed(double x, int decimals, bool grouping);

// The culture's decimal separator ("." or "," for most).
std::string DecimalSeparator();

// Symbol of an ISO 4217 currency code ("usd" → "$", compared ignoring ASCII
// case), as the region that uses the currency writes it; a code no region uses
// comes back unchanged. UTF-8.
std::string CurrencySymbol(std::string_view isoCode);

}  // namespace bloom::Culture
