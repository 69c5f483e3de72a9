/*
 * Lists a world label's fields, colour included since it has no Graphic base, and reports a text
 * change after storing it.
 */
#include "TextMesh.h"

#include "../core/Observe.h"
#include "../data/FieldVisitor.h"
#include "../scene/GameObject.h"

namespace bloom {

void TextMesh::Fields(FieldVisitor& v) {
    v.Field("text", text_);
    v.Field("characterSize", characterSize);
    v.Field("color", color);
    TextAnchorField(v, "anchor", anchor);
    v.Field("bold", bold);
}

void TextMesh::SetText(std::string_view t) {
    // Setting the same text every frame emits nothing.
    if (t == text_) return;
    text_.assign(t);
    Observe::Emit("text", gameObject().name, "", text_);
}

}  // namespace bloom
