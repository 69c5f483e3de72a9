/*
 * Turns a press and a release into at most one button click. Both go through the same hit test,
 * which walks canvases and their elements from the topmost down, then climbs from the element hit
 * to a button. The pressed button is the only state carried between frames, and it is dropped on
 * release, on disabling and when its object is destroyed. The lists for the hit test are shared
 * scratch space, refilled by each test.
 */
#include "EventSystem.h"

#include "../platform/Input.h"
#include "Button.h"
#include "Canvas.h"
#include "CanvasGroup.h"
#include "Graphic.h"
#include "RectTransform.h"

namespace bloom {

namespace {

bool CatchesPointer(const GameObject& o) {
    if (o.destroyed()) return false;
    bool graphic = false, catcher = false, button = false;
    for (auto& c : o.components()) {
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            graphic = true;
            catcher = catcher || (g->isLive() && g->raycastTarget);
        } else if (auto* b = dynamic_cast<const Button*>(c.get())) {
            button = button || b->isLive();
        }
    }
    // A button stands in with its own rectangle only when its object has no graphic at all; a
    // graphic with raycastTarget off still counts as one and leaves the object uncaught.
    if (!catcher && !(button && !graphic)) return false;
    return CanvasGroup::BlocksRaycastsAt(o) && CanvasGroup::AlphaAt(o) > 0.0f;
}

}  // namespace

void EventSystem::Awake() {
    scene().AddListener(this);
    listening_ = true;
}

void EventSystem::OnDestroy() {
    if (listening_) scene().RemoveListener(this);
    listening_ = false;
}

// Forgets a held press, so a release after enabling again clicks nothing.
void EventSystem::OnDisable() { pressed_ = nullptr; }

void EventSystem::Update() {
    const Input* in = scene().Service<Input>();
    if (!in) return;
    if (in->GetPointerDown()) PointerPressed(in->pointerPosition());
    if (in->GetPointerUp()) PointerReleased(in->pointerPosition());
}

void EventSystem::PointerPressed(Vec2 screenPixels) { pressed_ = ButtonAt(screenPixels); }

void EventSystem::PointerReleased(Vec2 screenPixels) {
    Button* was = pressed_;
    // Cleared before the click, so code run by onClick already sees no button pressed.
    pressed_ = nullptr;
    if (was && ButtonAt(screenPixels) == was) was->Click();
}

void EventSystem::Reserve(size_t canvases, size_t elements) {
    canvases_.reserve(canvases);
    elements_.reserve(elements);
}

GameObject* EventSystem::Raycast(Vec2 screenPixels) const {
    // The collecting calls append, so each list is emptied first.
    canvases_.clear();
    Canvas::RootsInDrawOrder(scene(), canvases_);
    for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
        elements_.clear();
        (*c)->CollectInDrawOrder(elements_);
        for (auto e = elements_.rbegin(); e != elements_.rend(); ++e) {
            GameObject& o = (*e)->gameObject();
            if (CatchesPointer(o) && (*e)->ScreenRect().Contains(screenPixels)) return &o;
        }
    }
    return nullptr;
}

Button* EventSystem::ButtonAt(Vec2 screenPixels) const {
    GameObject* hit = Raycast(screenPixels);
    // The climb ends at the nearest live button even if it is not interactable, so a disabled
    // button does not pass the press to one above it.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isLive()) return b->IsInteractable() ? b : nullptr;
    return nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    const Input* in = scene().Service<Input>();
    return in && IsPointerOverUI(in->pointerPosition());
}

bool EventSystem::IsPointerOverUI(Vec2 screenPixels) const { return Raycast(screenPixels) != nullptr; }

void EventSystem::OnObjectDestroyed(GameObject& obj) {
    // Without this, the release would compare and click through a dangling pointer.
    if (pressed_ && &pressed_->gameObject() == &obj) pressed_ = nullptr;
}

}  // namespace bloom
