/*
 * Combines the groups found on the way from an object to its root. One upward walk serves three
 * questions: alphas multiply, while the two flags must hold in every enabled group. Nothing is
 * cached, so a changed group or parent counts at the next query.
 */
#include "CanvasGroup.h"

#include <cstdio>

#include "../core/Mathf.h"
#include "../core/Observe.h"
#include "../data/FieldVisitor.h"
#include "../scene/GameObject.h"

namespace bloom {

namespace {

// The live groups on an object count; a disabled group is ignored.
template <class F>
void ForEachGroupUp(const GameObject& obj, F&& f) {
    // The walk starts at the object itself, so its own groups count too.
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) f(*g);
}

}  // namespace

void CanvasGroup::Fields(FieldVisitor& v) {
    v.Field("alpha", alpha_);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
}

void CanvasGroup::SetAlpha(float a) {
    const float before = alpha_;
    SetAlphaQuietly(a);
    // Compared after clamping: setting 1.5 on a group already at 1 reports nothing.
    if (alpha_ != before && Observe::Enabled()) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", alpha_);
        Observe::Emit("ui.fade", gameObject().name, "set", text);
    }
}

void CanvasGroup::SetAlphaQuietly(float a) { alpha_ = Mathf::Clamp01(a); }

float CanvasGroup::EffectiveAlpha() const {
    float a = alpha_;
    // Starts at the parent because this group's alpha is already in the product: 0.5 under a group
    // of 0.5 gives 0.25, not 0.125.
    if (const Transform* p = transform().parent()) a *= AlphaAt(p->gameObject());
    return a;
}

float CanvasGroup::AlphaAt(const GameObject& obj) {
    float a = 1;
    ForEachGroupUp(obj, [&](const CanvasGroup& g) { a *= g.alpha_; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& obj) {
    bool on = true;
    ForEachGroupUp(obj, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& obj) {
    bool on = true;
    ForEachGroupUp(obj, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace bloom
