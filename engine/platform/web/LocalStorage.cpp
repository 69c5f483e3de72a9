/*
 * Reads and writes the page's localStorage through small JavaScript functions embedded with EM_JS.
 * Strings go in as UTF-8 pointers and come back as heap memory that Take copies and frees, so
 * callers hold only std::string. Each storage function catches what the browser throws and returns
 * zero, which the methods turn into nullopt or false.
 */
#include "LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace bloom {

namespace {

// A key's text, or with no key every key joined by newlines (none of the
// game's keys has one); back from the page as malloc'd UTF-8 (none: a null pointer).
// clang-format off
EM_JS(char*, bloom_storage_read, (const char* key), {
    try {
        let text;
        if (key) {
            text = localStorage.getItem(UTF8ToString(key));
            if (text === null) return 0;
        } else {
            const keys = [];
            for (let i = 0; i < localStorage.length; ++i) keys.push(localStorage.key(i));
            text = keys.join("\n");
        }
        // lengthBytesUTF8 leaves out the terminating zero, which stringToUTF8 also writes: "é" is
        // 2 bytes, so 3 are allocated.
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, bloom_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, bloom_storage_remove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, bloom_console_warn, (const char* message), { console.warn(UTF8ToString(message)); });
// clang-format on

std::optional<std::string> Take(char* text) {
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace

std::optional<std::vector<std::string>> LocalStorage::Keys() const {
    // Empty storage joins to an empty string, not a null pointer, so it gives an empty list;
    // nullopt means the read failed.
    const std::optional<std::string> joined = Take(bloom_storage_read(nullptr));
    if (!joined) return std::nullopt;
    std::vector<std::string> keys;
    size_t start = 0;
    // With "a\nb" (size 3), start goes 0, 2, 4: "a" ends at 1, "b" at the end of the text.
    while (start < joined->size()) {
        size_t end = joined->find('\n', start);
        if (end == std::string::npos) end = joined->size();
        keys.push_back(joined->substr(start, end - start));
        start = end + 1;
    }
    return keys;
}

std::optional<std::string> LocalStorage::Get(const std::string& key) const {
    // c_str() is never null, so even an empty key looks up one item instead of listing them all.
    return Take(bloom_storage_read(key.c_str()));
}

bool LocalStorage::Set(const std::string& key, const std::string& value) {
    return bloom_storage_set(key.c_str(), value.c_str()) != 0;
}

bool LocalStorage::Remove(const std::string& key) { return bloom_storage_remove(key.c_str()) != 0; }

void LocalStorage::Warn(const std::string& message) { bloom_console_warn(message.c_str()); }

}  // namespace bloom
