// A fadeable group of interface elements: its alpha multiplies the alpha of
// everything below it (groups above multiply in too), and it can stop the
// elements below from reacting (interactable) or from catching the pointer at
// all (blocksRaycasts). A disabled group has no effect.
//
// Reported as "ui.fade" events: an explicit SetAlpha that changes the value
// (name "set"), and the start and end of a fade (names "start" with the target
// alpha and "end" with the alpha reached). The frames in between are not
// reported: a trace wants to know that a panel faded, not every step of it.
#pragma once
#include "../scene/Component.h"

namespace bloom {

class GameObject;

class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;

    std::string_view TypeName() const override { return "CanvasGroup"; }
    void Fields(FieldVisitor& v) override;

    float alpha() const { return alpha_; }
    // Sets the alpha clamped to 0..1; reports it when it changes.
    void SetAlpha(float a);
    // Sets the alpha clamped to 0..1 without reporting: the steps of a fade.
    void SetAlphaQuietly(float a);

    // This group's alpha times the alphas of the enabled groups above it.
    float EffectiveAlpha() const;

    // The product of the alphas of the enabled groups on `obj` and above it (1: none).
    static float AlphaAt(const GameObject& obj);
    // False when an enabled group on `obj` or above it is not interactable.
    static bool InteractableAt(const GameObject& obj);
    // False when an enabled group on `obj` or above it does not block raycasts.
    static bool BlocksRaycastsAt(const GameObject& obj);

private:
    float alpha_ = 1;
};

}  // namespace bloom
