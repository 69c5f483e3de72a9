// The page's window.localStorage as the browser store's storage. Every call
// guards against a browser that refuses storage (it throws in private modes,
// when full, or when switched off): such a call answers none or false.
#pragma once
#include "../BrowserKeyValueStore.h"

namespace bloom {

class LocalStorage : public BrowserStorage {
public:
    std::optional<std::vector<std::string>> Keys() const override;
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;
    void Warn(const std::string& message) override;
};

}  // namespace bloom
