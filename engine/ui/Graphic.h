// Base of the interface elements that draw on a canvas (images, screen text):
// a tint colour and whether the element catches the pointer. The element's
// rectangle is the RectTransform on the same object.
#pragma once
#include "../core/Color.h"
#include "../scene/Component.h"

namespace bloom {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer hits this element (and the button it belongs to).
    bool raycastTarget = true;

    void Fields(FieldVisitor& v) override;

    // The RectTransform on the same object, or none.
    RectTransform* rectTransform() const;
    // The colour's alpha times the alpha of the groups above: what the renderer blends with.
    float EffectiveAlpha() const;
};

}  // namespace bloom
