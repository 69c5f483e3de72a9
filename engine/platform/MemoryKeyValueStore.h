// A key-value store held in memory only: the default of headless runs and
// tests. It keeps every write in order so that a test can see what was saved.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KeyValueStore.h"

namespace bloom {

class MemoryKeyValueStore : public KeyValueStore {
public:
    MemoryKeyValueStore() = default;
    // Starts out holding `values`, as if they had been saved before (no writes, nothing reported).
    explicit MemoryKeyValueStore(const std::vector<std::pair<std::string, int>>& values)
        : values_(values.begin(), values.end()) {}
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::vector<std::pair<std::string, int>> Entries() const override { return {values_.begin(), values_.end()}; }
    const std::string& lastError() const override { return noError_; }
    // Moves the values to setAside() and empties the store.
    void SetAside(std::string_view why) override;

    // Every SetInt in call order, as (key, value).
    const std::vector<std::pair<std::string, int>>& writes() const { return writes_; }
    const std::map<std::string, int, std::less<>>& values() const { return values_; }
    // The values set aside, each time with its reason, in order.
    struct Aside {
        std::string why;
        std::map<std::string, int, std::less<>> values;
    };
    const std::vector<Aside>& setAside() const { return setAside_; }

private:
    bool Store(std::string_view key, int value) override;
    bool Erase(std::string_view key) override;

    std::map<std::string, int, std::less<>> values_;
    std::vector<std::pair<std::string, int>> writes_;
    std::vector<Aside> setAside_;
    std::string noError_;
};

}  // namespace bloom
