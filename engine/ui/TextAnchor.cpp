/*
 * Pairs names with TextAnchor values by position, so both orders must match: MiddleCenter, value
 * 4, is the fifth name.
 */
#include "TextAnchor.h"

#include "../data/FieldVisitor.h"

namespace bloom {

void TextAnchorField(FieldVisitor& v, std::string_view name, TextAnchor& anchor) {
    v.Enum(name, anchor,
           {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
            "LowerCenter", "LowerRight"});
}

}  // namespace bloom
