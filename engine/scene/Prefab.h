// Something that builds a tree of scene objects: a prefab document read by
// engine/data, or a builder written in code (tests).
#pragma once
#include <functional>
#include <string>

namespace bloom {

class GameObject;
class Scene;
class Transform;

class Prefab {
public:
    virtual ~Prefab() = default;
    // Builds the objects under `parent` (none: a root) and returns the root.
    // The scene wakes the new objects after this returns.
    virtual GameObject& Build(Scene& scene, Transform* parent) const = 0;
    // The name scene data uses for it (its path under the content folder).
    virtual const std::string& name() const = 0;
};

// A prefab built by a function, for tests and generated content.
class CodePrefab : public Prefab {
public:
    using Builder = std::function<GameObject&(Scene&, Transform*)>;
    CodePrefab(std::string name, Builder b) : name_(std::move(name)), build_(std::move(b)) {}
    GameObject& Build(Scene& scene, Transform* parent) const override { return build_(scene, parent); }
    const std::string& name() const override { return name_; }

private:
    std::string name_;
    Builder build_;
};

}  // namespace bloom
