/*
 * Leaves the currency symbol lookup entirely to the platform's culture data.
 */
#include "StringExtentions.h"

#include "engine/platform/Culture.h"

namespace bloom {

std::string StringExtentions::ToCurrencySymbol(std::string_view isoCode) { return Culture::CurrencySymbol(isoCode); }

}  // namespace bloom
