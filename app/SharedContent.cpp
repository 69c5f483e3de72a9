#include "SharedContent.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/data/EngineComponents.h"
#include "game/register.h"

namespace bloom::app {

namespace {

ComponentRegistry MakeRegistry() {
    ComponentRegistry r;
    RegisterEngineComponents(r);
    RegisterGameComponents(r);
    return r;
}

// Folders kept at once; a process plays from one or two (the bench's
// stretched level plays from two copies), and tests make many short-lived ones.
constexpr size_t kKeptFolders = 4;

}  // namespace

SharedContent::SharedContent(const std::string& folder)
    : registry_(MakeRegistry()), files_(folder), library_(files_, registry_) {}

std::shared_ptr<SharedContent> SharedContent::Of(const std::string& folder) {
    // The most recently given first.
    static std::vector<std::pair<std::string, std::shared_ptr<SharedContent>>> kept;
    auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == folder; });
    std::shared_ptr<SharedContent> content;
    if (it != kept.end()) {
        if (it->second->library_.Unchanged()) content = std::move(it->second);
        kept.erase(it);
    }
    if (!content) content = std::make_shared<SharedContent>(folder);
    kept.insert(kept.begin(), {folder, content});
    if (kept.size() > kKeptFolders) kept.pop_back();
    return content;
}

}  // namespace bloom::app
