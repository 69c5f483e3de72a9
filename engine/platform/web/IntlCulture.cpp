// The web's culture data: the browser's Intl. The culture is the page's
// language (navigator.language) until Use names another.
#include <emscripten.h>

#include <cstdlib>

#include "../Culture.h"

namespace bloom::Culture {

namespace {

// clang-format off
EM_JS(int, bloom_culture_use, (const char* tag), {
    const name = UTF8ToString(tag);
    try {
        if (name) Intl.getCanonicalLocales(name);
    } catch (e) {
        return 0;
    }
    Module.bloomCulture = { tag: name || undefined, formats: {} };
    return 1;
});

// Halves away from zero is Intl's own rounding; "always" groups from 1000 up
// where a browser has that choice, else grouping on.
EM_JS(char*, bloom_culture_format, (double x, int decimals, int grouping), {
    const culture = Module.bloomCulture || (Module.bloomCulture = { tag: undefined, formats: {} });
    const key = decimals + ":" + grouping;
    let format = culture.formats[key];
    if (!format) {
        const options = { minimumFractionDigits: decimals, maximumFractionDigits: decimals,
                          numberingSystem: "latn", useGrouping: grouping ? "always" : false };
        try {
            format = new Intl.NumberFormat(culture.tag, options);
        } catch (e) {
            options.useGrouping = !!grouping;
            format = new Intl.NumberFormat(culture.tag, options);
        }
        culture.formats[key] = format;
    }
    const text = format.format(x);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(char*, bloom_culture_tag, (), {
    const culture = Module.bloomCulture || { tag: undefined };
    const text = new Intl.NumberFormat(culture.tag).resolvedOptions().locale;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(char*, bloom_culture_decimal, (), {
    const culture = Module.bloomCulture || { tag: undefined };
    const part = new Intl.NumberFormat(culture.tag).formatToParts(1.5).find(p => p.type === "decimal");
    const text = part ? part.value : ".";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// The currency's symbol as the language of its home region writes it (the
// region is the code's first two letters, as ISO 4217 builds its codes);
// none for a code the browser does not know.
EM_JS(char*, bloom_culture_currency, (const char* isoCode), {
    const code = UTF8ToString(isoCode).toUpperCase();
    let text = null;
    try {
        if (/^[A-Z]{3}$/.test(code) && Intl.supportedValuesOf("currency").includes(code)) {
            let home = "en";
            try {
                home = new Intl.Locale("und", { region: code.slice(0, 2) }).maximize().toString();
            } catch (e) {}
            const parts = new Intl.NumberFormat(home, { style: "currency", currency: code }).formatToParts(0);
            const symbol = parts.find(p => p.type === "currency");
            if (symbol) text = symbol.value;
        }
    } catch (e) {}
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

std::string Take(char* text, std::string_view fallback) {
    if (!text) return std::string(fallback);
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace

bool Use(std::string_view tag) { return bloom_culture_use(std::string(tag).c_str()) != 0; }

std::string FormatFixed(double x, int decimals, bool grouping) {
    return Take(bloom_culture_format(x, decimals, grouping ? 1 : 0), "");
}

std::string DecimalSeparator() { return Take(bloom_culture_decimal(), "."); }

std::string Tag() { return Take(bloom_culture_tag(), ""); }

std::string CurrencySymbol(std::string_view isoCode) {
    return Take(bloom_culture_currency(std::string(isoCode).c_str()), isoCode);
}

}  // namespace bloom::Culture
