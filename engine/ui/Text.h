// Screen text on a canvas, laid out in its RectTransform's rectangle. The
// font size is the line height in canvas units. Changing the text reports a
// "text" event with the new text (only when it differs).
#pragma once
#include <string>
#include <string_view>

#include "Graphic.h"
#include "TextAnchor.h"

namespace bloom {

class Text : public Graphic {
public:
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;

    Text() { color = Color::Black(); }
    std::string_view TypeName() const override { return "Text"; }
    void Fields(FieldVisitor& v) override;

    const std::string& text() const { return text_; }
    void SetText(std::string_view t);

private:
    std::string text_;
};

}  // namespace bloom
