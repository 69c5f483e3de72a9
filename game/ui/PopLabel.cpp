/*
 * Runs a one-shot float and fade on a label, driven by one age: Show sets it to 0, Update advances
 * it and derives height and alpha from it, and a negative age means idle.
 */
#include "PopLabel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bloom {

void PopLabel::Show(std::string_view text, Color color, float scale) {
    if (!txt) return;
    RectTransform* rt = txt->rectTransform();
    // Taken once: a Show in mid-flight would otherwise adopt the raised height as its base and
    // climb each time.
    if (rt && !hasBase_) {
        baseY_ = rt->anchoredPosition.y;
        hasBase_ = true;
    }
    txt->SetText(text);
    color_ = color;
    txt->color = color;
    txt->transform().SetLocalScale(Vec3{scale, scale, scale});
    if (rt) rt->anchoredPosition.y = baseY_;
    txt->SetEnabled(true);
    age_ = 0;
}

void PopLabel::Start() {
    // A Show that ran before Start has age 0 and stays visible.
    if (txt && age_ < 0) txt->SetEnabled(false);
}

void PopLabel::Update() {
    if (age_ < 0 || !txt) return;
    age_ += Time::Now().deltaTime;
    const float k = std::min(age_ / duration, 1.0f);
    // Fast at first, then slowing: at k = 0.5 it has risen 0.75 of `rise`.
    if (RectTransform* rt = txt->rectTransform()) rt->anchoredPosition.y = baseY_ + rise * (1 - (1 - k) * (1 - k));
    Color c = color_;
    c.a *= k < 0.5f ? 1.0f : 2 * (1 - k);
    txt->color = c;
    if (k >= 1) {
        txt->SetEnabled(false);
        age_ = -1;
    }
}

void PopLabel::Fields(FieldVisitor& v) {
    v.Ref("txt", txt);
    v.Field("rise", rise);
    v.Field("duration", duration);
}

}  // namespace bloom
