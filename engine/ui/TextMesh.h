// A text label placed in the world (a multiplier on a cube, a value on a box):
// drawn at its object's position, facing along the object's forward axis, with
// the anchor saying which point of the text block sits on the origin.
// Changing the text reports a "text" event with the new text (only when it differs).
#pragma once
#include <string>
#include <string_view>

#include "../core/Color.h"
#include "../scene/Component.h"
#include "TextAnchor.h"

namespace bloom {

class TextMesh : public Component {
public:
    // Height of one line in world units, before the object's scale.
    float characterSize = 1;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;

    std::string_view TypeName() const override { return "TextMesh"; }
    void Fields(FieldVisitor& v) override;

    const std::string& text() const { return text_; }
    void SetText(std::string_view t);

private:
    std::string text_;
};

}  // namespace bloom
