/*
 * Looks layer names up in one fixed table, by linear scan, and builds masks from the indices
 * found.
 */
#include "Layers.h"

#include <array>

namespace bloom {

namespace {
// Slots 0-7 are the runtime's own; from 8 on they belong to the game.
constexpr std::array<std::string_view, LayerMask::kCount> kNames{
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Ground", "Stack",
};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Slots without a name hold empty views, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (kNames[size_t(i)] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? kNames[size_t(layer)] : std::string_view{};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that bit 31 can be shifted in; "Water" and "UI" give 16 | 32 = 48.
    unsigned mask = 0;
    for (std::string_view n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << unsigned(l);
    return int(mask);
}

}  // namespace bloom
