/*
 * Keeps the values in a map beside a log of writes. Only Store adds to the log, so erasing a key
 * or setting values aside leaves earlier writes in it.
 */
#include "MemoryKeyValueStore.h"

namespace bloom {

bool MemoryKeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int MemoryKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool MemoryKeyValueStore::Store(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    writes_.emplace_back(key, value);
    return true;
}

bool MemoryKeyValueStore::Erase(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    return true;
}

void MemoryKeyValueStore::SetAside(std::string_view why) {
    // The exchange moves the map out and leaves an empty one behind.
    setAside_.push_back({std::string(why), std::exchange(values_, {})});
}

}  // namespace bloom
