// Where a text block sits against its rectangle (screen text) or its origin
// (3D labels). The order is the order scene data names them in.
#pragma once
#include <string_view>

namespace bloom {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class FieldVisitor;

// Lists a TextAnchor field by its value names ("UpperLeft" … "LowerRight").
void TextAnchorField(FieldVisitor& v, std::string_view name, TextAnchor& anchor);

}  // namespace bloom
