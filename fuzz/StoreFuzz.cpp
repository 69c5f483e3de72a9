// Fuzz target: any bytes as the saved-progress file, read by the store and,
// when it reads, by the game's own reading of saved values (level count,
// coins, haptics, prizes) with the writes play makes. A damaged save must be
// refused or set aside; a crash or a sanitizer report (an overflow) is a fault.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/platform/FileKeyValueStore.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "game/flow/SaveLoadManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, int, std::less<>> values;
    std::string why;
    if (!bloom::ParseStoreText(std::string_view(reinterpret_cast<const char*>(data), size), values, why)) return 0;
    static bloom::Runtime runtime;
    auto store = std::make_unique<bloom::MemoryKeyValueStore>();
    for (const auto& [key, value] : values) store->SetInt(key, value);
    runtime.SetStore(std::move(store));
    using bloom::SaveLoadManager;
    const int level = SaveLoadManager::GetLevel();
    if (level < 0 || level > SaveLoadManager::kMaxLevel) __builtin_trap();
    SaveLoadManager::IncreaseLevel();
    SaveLoadManager::AddCoin(INT_MAX);
    SaveLoadManager::AddCoin(INT_MIN);
    SaveLoadManager::AddCoin(INT_MIN);
    SaveLoadManager::HasVibration();
    for (const auto& [key, value] : values) SaveLoadManager::HasPrizeTaken(value);
    return 0;
}
