// Text helpers backed by the platform's culture and region data.
#pragma once
#include <string>
#include <string_view>

namespace bloom {

struct StringExtentions {
    // Symbol of an ISO 4217 currency code ("usd" → "$", code compared ignoring ASCII
    // case) as the region using it writes it; a code no region uses comes back
    // unchanged. UTF-8.
    static std::string ToCurrencySymbol(std::string_view isoCode);
};

}  // namespace bloom
