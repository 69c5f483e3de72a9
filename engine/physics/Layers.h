// Named layers of scene objects and the int bit masks over them that ray casts
// filter by. GameObject::layer is an index into this fixed table of 32 names.
#pragma once
#include <initializer_list>
#include <string_view>

namespace bloom {

class LayerMask {
public:
    static constexpr int kCount = 32;
    static constexpr int Everything = ~0;
    // Every layer but "Ignore Raycast": what ray casts hit when given no mask.
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    // Index of the layer with exactly this name; -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // Name of a layer index; empty for a free slot or an index outside 0..31.
    static std::string_view LayerToName(int layer);
    // Mask with the bit of every named layer set; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Whether a mask includes a layer index (an index outside 0..31 never is).
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kCount && ((unsigned(mask) >> unsigned(layer)) & 1u) != 0;
    }
};

}  // namespace bloom
