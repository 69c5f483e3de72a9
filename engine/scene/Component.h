// Base of everything attached to a scene object. Engine components (colliders,
// renderers, UI elements) derive from it directly; scripted game components
// derive from Behaviour.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "ObjectStorage.h"

namespace bloom {

class Behaviour;
class GameObject;
class Transform;
class Scene;
class FieldVisitor;

// A loaded value that is well-formed but unusable: the field as scene data
// names it ("rules[2].requiredPassCount") and what was expected instead.
struct FieldProblem {
    std::string field;
    std::string what;
};

// Picks the constructor of a component type that makes a new one holding every
// field its listing names as another holds it (see ComponentRegistry::Add).
struct CopyListed {};

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Components are made and freed by the thousand with their scenes.
    static void* operator new(size_t bytes) { return ObjectStorage::Allocate(bytes); }
    static void operator delete(void* p, size_t bytes) noexcept { ObjectStorage::Free(p, bytes); }

    GameObject& gameObject() const { return *owner_; }
    // Its object's transform and scene, kept at hand: behaviours ask for them many times a frame.
    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // The registered type name scene data uses for this component.
    virtual std::string_view TypeName() const = 0;
    // Lists the fields scene data may set, once, for loading, checking and printing.
    virtual void Fields(FieldVisitor&) {}
    // Checks the listed values together once scene data has set them (ranges,
    // lengths); the loader refuses the document with the problem returned.
    // None: the values are usable.
    virtual std::optional<FieldProblem> Validate() const { return std::nullopt; }

    // Engine-side activation notices: the component became live (object active
    // in the hierarchy and component enabled) or stopped being live.
    virtual void OnLive() {}
    virtual void OnUnlive() {}
    // The component is about to be freed (its object is being destroyed).
    virtual void OnDestroyed() {}
    // This component as a behaviour, or none: answered without a cast, as the
    // scene asks it of each of the thousands of components a load adds.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    // Whether the component is switched on; objects always count as enabled.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isLive() const { return live_; }

private:
    friend class GameObject;
    friend class Scene;
    void UpdateLive();
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // owner_'s
    Scene* scene_ = nullptr;          // owner_'s
    bool woken_ = false;  // the scene has let it come alive (not inside an open build)
    bool enabled_ = true;
    bool live_ = false;
};

}  // namespace bloom
