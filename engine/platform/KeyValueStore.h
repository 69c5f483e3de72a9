// Persistent integers by string key: the game's saved progress. Every write is
// kept at once (there is no save step) and reported to Observe as
// ("store", "", key, value) once it has been kept.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bloom {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The value stored under `key`, or `defaultValue` when there is none.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    // Every stored key with its value, ordered by key.
    virtual std::vector<std::pair<std::string, int>> Entries() const = 0;
    // Stores `value` under `key`. False when it could not be kept: the store
    // then still holds (and reads back) the old value, and lastError() says why.
    bool SetInt(std::string_view key, int value);
    // Removes `key`; true when it is gone (also when it was never there).
    bool DeleteKey(std::string_view key) { return Erase(key); }
    // Why the last failed write failed; empty while writes succeed.
    virtual const std::string& lastError() const = 0;
    // The saved values hold something the game could never have written
    // (`why` names the key and the value): they are kept aside where the player
    // can find them, reported once, and the store goes on empty, so play starts
    // from the defaults. Nothing saved is deleted.
    virtual void SetAside(std::string_view why) = 0;

private:
    virtual bool Store(std::string_view key, int value) = 0;
    virtual bool Erase(std::string_view key) = 0;
};

}  // namespace bloom
