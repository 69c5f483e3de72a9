// Text helpers backed by the platform's culture and region data (ICU).
#pragma once
#include <string>
#include <string_view>

namespace bloom {

struct StringExtentions {
    // Symbol of an ISO 4217 currency code ("usd" → "$"), from the first region-specific
    // culture, in the platform's order, whose region uses that currency (code compared
    // ignoring ASCII case). A code no region uses comes back unchanged. UTF-8.
    static std::string ToCurrencySymbol(std::string_view isoCode);
};

}  // namespace bloom
