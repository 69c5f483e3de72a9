/*
 * Holds the saved numbers in a map that is filled once from browser storage at construction; reads
 * are answered from that map alone. Writes change the map first and storage second, and a refused
 * write leaves its key in unwritten_ for Flush to try again. Text that does not parse is renamed
 * out of the way, both while opening and when the whole save is set aside. Storage failures in
 * opening, writing and erasing go through Failed, which warns once.
 */
#include "BrowserKeyValueStore.h"

#include <algorithm>
#include <charconv>

namespace bloom {

namespace {

constexpr std::string_view kCorrupt = ".corrupt-";

// A whole number from INT_MIN to INT_MAX in plain decimal, nothing around it.
std::optional<int> ParseStored(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with ptr short of
    // end and is rejected. "2147483648" is rejected through ec as out of range.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool IsAside(std::string_view entry) { return entry.find(kCorrupt) != std::string_view::npos; }

}  // namespace

BrowserKeyValueStore::BrowserKeyValueStore(BrowserStorage& storage) : storage_(storage) { Open(); }

void BrowserKeyValueStore::Open() {
    std::optional<std::vector<std::string>> keys = storage_.Keys();
    if (!keys) {
        Failed("the browser's storage cannot be read");
        return;
    }
    const std::string_view prefix = kPrefix;
    // Walks a copy, because setting an entry aside appends its new name to *keys, which could
    // invalidate the iteration.
    for (const std::string& entry : std::vector<std::string>(*keys)) {
        // Entries already aside share the prefix; without this check they would fail to parse and
        // be moved again at each start.
        if (!entry.starts_with(prefix) || IsAside(entry)) continue;
        const std::optional<std::string> text = storage_.Get(entry);
        if (!text) continue;
        if (const std::optional<int> value = ParseStored(*text)) {
            values_.emplace(entry.substr(prefix.size()), *value);
        } else {
            SetEntryAside(entry, *text, *keys);
        }
    }
}

std::string BrowserKeyValueStore::MoveEntryAside(const std::string& entry, const std::string& text,
                                                 std::vector<std::string>& taken) {
    std::string aside;
    // With ".corrupt-1" and ".corrupt-2" taken, the third try gives ".corrupt-3".
    for (int n = 1;; ++n) {
        aside = entry + std::string(kCorrupt) + std::to_string(n);
        if (std::find(taken.begin(), taken.end(), aside) == taken.end()) break;
    }
    // The copy is written before the original is removed, so a refusal at either step leaves the
    // original text in place.
    if (!storage_.Set(aside, text) || !storage_.Remove(entry)) return {};
    taken.push_back(aside);
    return aside;
}

void BrowserKeyValueStore::SetEntryAside(const std::string& entry, const std::string& text,
                                         std::vector<std::string>& taken) {
    // Shortens only the text in the warning; the full text is what gets moved.
    const std::string shown = text.size() > 40 ? text.substr(0, 40) + "…" : text;
    const std::string aside = MoveEntryAside(entry, text, taken);
    if (!aside.empty()) {
        storage_.Warn("bloomrun: the saved value '" + entry + "' is damaged (\"" + shown +
                      "\" is not a whole number); kept it as '" + aside + "' and starting from the default");
    } else {
        // Not moved: the damaged text stays where it is, and the default is read until a write replaces it.
        storage_.Warn("bloomrun: the saved value '" + entry + "' is damaged (\"" + shown +
                      "\" is not a whole number) and could not be set aside; reading the default");
    }
}

void BrowserKeyValueStore::SetAside(std::string_view why) {
    values_.clear();
    // Forgets pending writes too, so a later Flush has none of the discarded values to write back.
    unwritten_.clear();
    std::optional<std::vector<std::string>> keys = storage_.Keys();
    bool kept = keys.has_value();
    if (keys) {
        const std::string_view prefix = kPrefix;
        for (const std::string& entry : std::vector<std::string>(*keys)) {
            if (!entry.starts_with(prefix) || IsAside(entry)) continue;
            // The move stands left of && so that it still runs for the remaining entries after one
            // has failed.
            if (const std::optional<std::string> text = storage_.Get(entry))
                kept = !MoveEntryAside(entry, *text, *keys).empty() && kept;
        }
    }
    storage_.Warn("bloomrun: the saved progress is damaged (" + std::string(why) + "); " +
                  (kept ? "kept each value as 'bloomrun.<key>.corrupt-N' and starting from the defaults"
                        : "it could not all be set aside; playing from the defaults"));
}

bool BrowserKeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int BrowserKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool BrowserKeyValueStore::Store(std::string_view key, int value) {
    // Memory comes first, so GetInt returns the new value even when storage refuses it.
    values_.insert_or_assign(std::string(key), value);
    if (storage_.Set(kPrefix + std::string(key), std::to_string(value))) {
        unwritten_.erase(std::string(key));
    } else {
        unwritten_.insert(std::string(key));
        Failed("the browser's storage refused a value (private mode, full, or switched off)");
    }
    return true;  // kept in memory for this run either way
}

bool BrowserKeyValueStore::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    values_.erase(it);
    unwritten_.erase(std::string(key));
    if (!storage_.Remove(kPrefix + std::string(key))) Failed("the browser's storage refused to remove a value");
    return true;
}

bool BrowserKeyValueStore::Flush() {
    for (auto it = unwritten_.begin(); it != unwritten_.end();) {
        auto value = values_.find(*it);
        // A key without a value has nothing left to write and is dropped; a key refused again
        // stays for the next Flush.
        if (value == values_.end() || storage_.Set(kPrefix + *it, std::to_string(value->second)))
            it = unwritten_.erase(it);
        else
            ++it;
    }
    if (unwritten_.empty()) lastError_.clear();
    return unwritten_.empty();
}

void BrowserKeyValueStore::Failed(std::string why) {
    // warned_ is never reset, so later failures only update lastError_, even after a Flush that
    // cleared it.
    if (!warned_) storage_.Warn("bloomrun: " + why + "; progress is kept for this visit only");
    warned_ = true;
    lastError_ = std::move(why);
}

}  // namespace bloom
