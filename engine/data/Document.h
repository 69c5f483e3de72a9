// A scene or prefab document, read and checked in full before anything is
// built: once constructed, building it cannot fail on its data, and nothing
// writes into it, so any number of runs may build from one.
//
//   { "objects": [
//       { "id": "woman", "name": "Woman", "tag": "Player", "layer": "Default", "active": true,
//         "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1] } ],
//         "children": [ ... ] },
//       { "prefab": "prefabs/gate.json", "name": "Gate1", "position": [0, 0, 40],
//         "components": [ { "type": "Gate", "isGood": true } ] } ] }
//
// "rotation" is Euler degrees; all placement is local to the parent. An entry
// with "prefab" builds that prefab in place; its other keys override the
// prefab root's, and its "components" set fields of the root's component of
// that type. A prefab document has exactly one root object. "#id" references
// name ids of the same document.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../core/Vec3.h"
#include "FieldReader.h"
#include "JsonText.h"

namespace bloom {

class DocumentPrefab;
class PrefabLibrary;

class Document {
public:
    enum class Kind { Scene, Prefab };
    // Reads and checks `text`, the document at content path `path`. Prefab
    // fields and in-place prefabs are read through `library`. Throws DataError.
    Document(std::string path, const std::string& text, Kind kind, PrefabLibrary& library);
    ~Document();

    // Builds every root under `parent` (none: scene roots) inside one scene
    // build, so Awake runs after all references are set. Returns the roots.
    std::vector<GameObject*> Build(Scene& scene, Transform* parent) const;
    // The same for a prefab's document, which has one root.
    GameObject& BuildRoot(Scene& scene, Transform* parent) const;

    const std::string& path() const { return path_; }

private:
    struct ComponentPlan {
        const ComponentType* type = nullptr;
        const JsonValue* fields = nullptr;
        std::unique_ptr<Component> scratch;  // the checked values; its type answers reference checks
        FieldPlan values;                    // what building sets
        int rootIndex = -1;                  // on a prefab entry: the root component it overrides
    };
    // The object entry's own keys a prefab entry gives (an object of its own gives them all).
    enum Given : unsigned { kTag = 1, kLayer = 2, kPosition = 4, kRotation = 8, kScale = 16, kActive = 32 };
    struct ObjectPlan {
        std::string id, name, path, tag;
        int number = -1;  // among the objects with an id, in the order of the document
        int layer = 0;
        bool active = true;
        Vec3 position, scale{1, 1, 1};
        Quat rotation;  // made once from the Euler degrees written
        const DocumentPrefab* prefab = nullptr;
        unsigned given = ~0u;
        std::vector<ComponentPlan> components;
        std::vector<ObjectPlan> children;
    };

    // Plans `entry`, element `index` of the list `list` ("objects", "children") under `parentPath`.
    ObjectPlan Plan(const JsonValue& entry, const std::string& parentPath, const char* list, size_t index);
    void CollectIds(ObjectPlan& o);
    void CheckFields(ObjectPlan& o);
    // Refuses the document when the values component `c` of `o` will have fail its own Validate.
    void CheckValues(const ObjectPlan& o, const ComponentPlan& c) const;
    // Reads into `into` the values root component k of an object of plan `o` gets when built: the
    // prefab's own (inner prefabs first), then each entry's overrides.
    void ReadAsBuilt(const ObjectPlan& o, int k, Component& into) const;
    ReadContext Context(std::string_view objectPath, std::string_view component) const;
    template <class F>
    void BuildEach(Scene& scene, Transform* parent, F&& onRoot) const;
    // What one build is making: its objects with an id by number, and each made component whose
    // plan sets fields after all are made (references, event lists, a prefab's overrides) with its plan.
    struct BuildLists {
        std::vector<GameObject*> objects;
        std::vector<std::pair<const ComponentPlan*, Component*>> made;
    };
    // The lists of the builds at nesting depth `depth` on this thread, kept and reused.
    static BuildLists& ListsAt(size_t depth);
    GameObject& Make(Scene& scene, Transform* parent, const ObjectPlan& o,
                     std::vector<std::pair<const ComponentPlan*, Component*>>& made,
                     std::vector<GameObject*>& objects) const;
    // The components an object of this plan will have, in order.
    std::vector<const Component*> ComponentsOf(const ObjectPlan& o) const;

    std::string path_;
    std::string shown_;
    PrefabLibrary& library_;
    JsonText json_;
    std::vector<ObjectPlan> roots_;
    RefTargets checkRefs_;
    int ids_ = 0;  // objects with an id
};

}  // namespace bloom
