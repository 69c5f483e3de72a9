/*
 * Lists the screen text's fields after Graphic's own, and stores and reports a new text only when
 * it differs.
 */
#include "Text.h"

#include "../core/Observe.h"
#include "../data/FieldVisitor.h"
#include "../scene/GameObject.h"

namespace bloom {

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    // Binds text_ itself, bypassing SetText and its event.
    v.Field("text", text_);
    v.Field("fontSize", fontSize);
    TextAnchorField(v, "alignment", alignment);
    v.Field("bold", bold);
}

void Text::SetText(std::string_view t) {
    if (t == text_) return;
    text_.assign(t);
    Observe::Emit("text", gameObject().name, "", text_);
}

}  // namespace bloom
