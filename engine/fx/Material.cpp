/*
 * Finds a material's named floats by linear search and lists its data for a FieldVisitor.
 */
#include "Material.h"

#include "../data/FieldVisitor.h"

namespace bloom {

void MaterialFloat::Fields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("value", value);
}

void Material::SetFloat(std::string_view name, float value) {
    for (MaterialFloat& f : floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    // Reached only when no entry has this name, so setting never adds a second one.
    floats.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
    // Should a name occur twice, the first entry wins, as in SetFloat.
    for (const MaterialFloat& f : floats)
        if (f.name == name) return f.value;
    return fallback;
}

bool Material::HasFloat(std::string_view name) const {
    for (const MaterialFloat& f : floats)
        if (f.name == name) return true;
    return false;
}

void Material::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Records("floats", floats);
}

}  // namespace bloom
