#include "GameObject.h"

#include "Scene.h"

namespace bloom {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    if (activeInHierarchy() != wasActive) RefreshLive();
}

void GameObject::RefreshLive() {
    // Components may add children or switch objects while we walk: index loops.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->UpdateLive();
    for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->gameObject().RefreshLive();
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    components_.push_back(std::move(c));
    scene_.Register(ref);
    return ref;
}

}  // namespace bloom
