#include "GameObject.h"

#include "Scene.h"

namespace bloom {

GameObject::GameObject(Scene& scene, std::string_view n) : name(n), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy_;
    activeSelf_ = on;
    UpdateHierarchyActive();
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::UpdateHierarchyActive() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Unchanged here, unchanged below: each child's flag depends only on its own and this one.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* c : transform_.children()) c->gameObject().UpdateHierarchyActive();
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    if (activeInHierarchy() != wasActive) RefreshLive();
}

void GameObject::RefreshLive() {
    ++scene_.refreshing_;
    // Components may add children or switch objects while we walk: index loops.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->UpdateLive();
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject& child = transform_.children()[i]->gameObject();
        // Nothing under a switched-off child was live before the change or is now, as long as no other
        // refresh is half done (one whose walk set this one off through a callback).
        if (!child.activeSelf_ && scene_.refreshing_ == 1) continue;
        child.RefreshLive();
    }
    --scene_.refreshing_;
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    ref.transform_ = &transform_;
    ref.scene_ = &scene_;
    components_.push_back(std::move(c));
    scene_.Register(ref);
    return ref;
}

}  // namespace bloom
