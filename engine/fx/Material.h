// The look of one renderer: a colour and named float parameters that the
// renderer's shading reads (such as "_Dissolve", 1 fully dissolved, 0 whole).
// Every renderer holds its own copy, so changing one never changes another.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "../core/Color.h"

namespace bloom {

class FieldVisitor;

struct MaterialFloat {
    std::string name;
    float value = 0;
    void Fields(FieldVisitor& v);
};

struct Material {
    Color color = Color::White();
    // Few per material, so a short list searched by name; setting a known name allocates nothing.
    std::vector<MaterialFloat> floats;

    Material() = default;
    // Renderers copy their materials by the thousand, most without parameters:
    // an empty list is left as made instead of copied. (A new member must be
    // copied here too.)
    Material(const Material& from) : color(from.color) {
        if (!from.floats.empty()) floats = from.floats;
    }
    Material(Material&&) = default;
    Material& operator=(const Material&) = default;
    Material& operator=(Material&&) = default;

    // Sets the named parameter, adding it when it is new.
    void SetFloat(std::string_view name, float value);
    // The named parameter, or `fallback` when it was never set.
    float GetFloat(std::string_view name, float fallback = 0) const;
    bool HasFloat(std::string_view name) const;

    void Fields(FieldVisitor& v);
};

}  // namespace bloom
