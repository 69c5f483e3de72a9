// A node of the scene: name, tag, layer, active flag, a Transform and the
// components it owns. Objects are made and destroyed through their Scene.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Component.h"
#include "ObjectStorage.h"
#include "Transform.h"

namespace bloom {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string_view name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Objects are made and freed by the thousand with their scenes.
    static void* operator new(size_t bytes) { return ObjectStorage::Allocate(bytes); }
    static void operator delete(void* p, size_t bytes) noexcept { ObjectStorage::Free(p, bytes); }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // index into the runtime's layer names ("Default" is 0)

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Active and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation changes fire OnEnable/OnDisable through the subtree and
    // end physics contacts silently.
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Marked for removal at the end of the frame.
    bool destroyed() const { return destroyed_; }
    bool destroyedFreeing() const { return freeing_; }
    // Kept when the scene is reloaded.
    bool keptAcrossLoads() const { return kept_; }

    // Adds a component; it wakes at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Adds a component made elsewhere (by the scene data registry).
    Component& AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object's or the first descendant's (depth first); inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    using ComponentList = std::vector<std::unique_ptr<Component>, ObjectStorage::Allocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }
    // Room for `n` components in all, for a builder that knows how many it adds.
    void ReserveComponents(size_t n) { components_.reserve(n); }

private:
    friend class Scene;
    friend class Transform;
    Component& Attach(std::unique_ptr<Component> c);
    // Re-evaluates liveness of components in the subtree after an activation or
    // parent change; `wasActive` is the hierarchy activity before the change.
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    void RefreshLive();
    // Works activeInHierarchy_ out again for the subtree from its own flag and
    // its parent's, after either changed; no callbacks run.
    void UpdateHierarchyActive();

    Scene& scene_;
    uint64_t serial_ = 0;  // its place in the order its scene made objects
    Transform transform_;
    ComponentList components_;
    bool activeSelf_ = true;
    // activeSelf_ and every parent's, kept as flags and parents change, so that
    // the liveness checks of every component read one flag instead of walking up.
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool freeing_ = false;  // being freed now: nothing of it is live any more
    bool kept_ = false;
};

}  // namespace bloom
