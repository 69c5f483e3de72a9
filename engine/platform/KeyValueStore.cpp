/*
 * Passes a write to the derived class's Store and reports only those that succeed.
 */
#include "KeyValueStore.h"

#include "../core/Observe.h"

namespace bloom {

bool KeyValueStore::SetInt(std::string_view key, int value) {
    if (!Store(key, value)) return false;
    if (Observe::Enabled()) Observe::Emit("store", "", key, std::to_string(value));
    return true;
}

}  // namespace bloom
