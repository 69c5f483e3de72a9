#include "Document.h"

#include <cstring>

#include "../physics/Layers.h"
#include "../scene/Scene.h"
#include "DataError.h"
#include "JsonText.h"
#include "PrefabLibrary.h"

namespace bloom {

using nlohmann::json;

namespace {

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// An object entry's own values, read through the same listing as components.
struct EntryFields {
    std::string id, name, tag = "Untagged";
    bool active = true;
    Vec3 position, scale{1, 1, 1};
    Vec3 rotation;  // Euler degrees, kept as written
    void Fields(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("tag", tag);
        v.Field("active", active);
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("scale", scale);
    }
};

// Whether two values are the same to the bit (0 and -0 differ).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Keeps a scene build open for as long as it lives.
struct BuildScope {
    explicit BuildScope(Scene& s) : scene(s) { scene.BeginBuild(); }
    ~BuildScope() { scene.EndBuild(); }
    Scene& scene;
};

}  // namespace

Document::Document(std::string path, const std::string& text, Kind kind, PrefabLibrary& library)
    : path_(std::move(path)), shown_(ShownPath(path_)), library_(library) {
    json_ = ParseJsonText(text, shown_);
    auto fail = [&](const std::string& field, const std::string& what) {
        FailField(Context("", ""), field, what);
    };
    if (!json_.is_object()) fail("objects", "expected a document {\"objects\": [...]}, got " + Shown(json_));
    for (auto& [key, value] : json_.items())
        if (key != "objects") fail(key, "unknown field");
    auto objects = json_.find("objects");
    if (objects == json_.end() || !objects->is_array())
        fail("objects", "expected a list of objects, got " + (objects == json_.end() ? "none" : Shown(*objects)));
    if (kind == Kind::Prefab && objects->size() != 1)
        fail("objects", "a prefab holds exactly one root object, got " + std::to_string(objects->size()));

    for (size_t i = 0; i < objects->size(); ++i)
        roots_.push_back(Plan((*objects)[i], "", "objects[" + std::to_string(i) + "]"));
    // Ids first, so that references may point forward in the document.
    for (ObjectPlan& o : roots_) CollectIds(o);
    for (ObjectPlan& o : roots_) CheckFields(o);
}

Document::~Document() = default;

ReadContext Document::Context(std::string_view objectPath, std::string_view component) const {
    return ReadContext{shown_, objectPath, component, checkRefs_, library_, library_.registry()};
}

Document::ObjectPlan Document::Plan(const json& entry, const std::string& parentPath, const std::string& field) {
    auto failAt = [&](const std::string& path, const std::string& f, const std::string& what) {
        FailField(Context(path, ""), f, what);
    };
    if (!entry.is_object()) failAt(parentPath, field, "expected an object, got " + Shown(entry));

    // Until the name is known, the entry is shown by its name, id or place.
    std::string label = field;
    for (const char* key : {"id", "name"})
        if (auto it = entry.find(key); it != entry.end() && it->is_string() && !it->get<std::string>().empty())
            label = it->get<std::string>();
    std::string path = Join(parentPath, label);

    ObjectPlan o;
    EntryFields own;
    ReadRecord(Context(path, ""), entry,
               RecordSlot{&own, [](void* p, FieldVisitor& v) { static_cast<EntryFields*>(p)->Fields(v); }},
               {"layer", "prefab", "components", "children"});
    if (entry.contains("id") && (own.id.empty() || own.id[0] == '#'))
        failAt(path, "id", "expected an id without '#', got " + Shown(entry["id"]));

    if (auto p = entry.find("prefab"); p != entry.end()) {
        if (!p->is_string())
            failAt(path, "prefab", "expected a prefab path under the content folder, got " + Shown(*p));
        std::string problem;
        o.prefab = library_.Find(p->get<std::string>(), true, problem);
        if (!o.prefab) failAt(path, "prefab", problem);
        if (own.name.empty()) own.name = o.prefab->document()->roots_[0].name;
        // On a prefab entry only the keys it gives override the prefab's root.
        o.given = 0;
        for (auto [key, bit] : {std::pair{"tag", kTag}, {"layer", kLayer}, {"position", kPosition},
                                {"rotation", kRotation}, {"scale", kScale}, {"active", kActive}})
            if (entry.contains(key)) o.given |= bit;
    }
    if (own.name.empty()) own.name = own.id.empty() ? "Object" : own.id;
    path = Join(parentPath, own.name);

    o.id = own.id;
    o.name = own.name;
    o.path = path;
    o.tag = own.tag;
    o.active = own.active;
    o.position = own.position;
    o.rotation = Quat::Euler(own.rotation);
    o.scale = own.scale;
    // A new object stands at the origin unturned, at scale one: it needs no setting to get there.
    if (!o.prefab) {
        if (SameBits(own.position, Vec3())) o.given &= ~unsigned(kPosition);
        if (SameBits(o.rotation, Quat())) o.given &= ~unsigned(kRotation);
        if (SameBits(own.scale, Vec3(1, 1, 1))) o.given &= ~unsigned(kScale);
        if (own.active) o.given &= ~unsigned(kActive);
    }
    if (auto l = entry.find("layer"); l != entry.end()) {
        if (l->is_string())
            o.layer = LayerMask::NameToLayer(l->get<std::string>());
        else if (l->is_number_integer() && l->get<long long>() >= 0 && l->get<long long>() < 32)
            o.layer = int(l->get<long long>());
        else
            o.layer = -1;
        if (o.layer < 0) failAt(path, "layer", "expected a layer name such as \"Default\", got " + Shown(*l));
    }

    if (auto list = entry.find("components"); list != entry.end()) {
        if (!list->is_array()) failAt(path, "components", "expected a list of components, got " + Shown(*list));
        std::vector<const Component*> rootParts;
        if (o.prefab) rootParts = ComponentsOf(o.prefab->document()->roots_[0]);
        for (size_t i = 0; i < list->size(); ++i) {
            const json& c = (*list)[i];
            std::string f = "components[" + std::to_string(i) + "]";
            if (!c.is_object()) failAt(path, f, "expected a component {\"type\": ...}, got " + Shown(c));
            auto t = c.find("type");
            const ComponentType* type =
                t != c.end() && t->is_string() ? library_.registry().Find(t->get<std::string>()) : nullptr;
            if (!type) failAt(path, f + ".type", t == c.end() ? "missing" : "unknown component type " + Shown(*t));
            ComponentPlan cp;
            cp.type = type;
            cp.fields = &c;
            cp.scratch = type->make();
            if (o.prefab) {
                for (size_t k = 0; k < rootParts.size() && cp.rootIndex < 0; ++k)
                    if (rootParts[k]->TypeName() == type->name) cp.rootIndex = int(k);
                if (cp.rootIndex < 0)
                    failAt(path, f + ".type",
                           "prefab \"" + o.prefab->name() + "\" has no " + type->name + " on its root");
                for (const ComponentPlan& before : o.components)
                    if (before.rootIndex == cp.rootIndex) failAt(path, f + ".type", type->name + " is set twice");
            }
            o.components.push_back(std::move(cp));
        }
    }

    if (auto list = entry.find("children"); list != entry.end()) {
        if (!list->is_array()) failAt(path, "children", "expected a list of objects, got " + Shown(*list));
        for (size_t i = 0; i < list->size(); ++i)
            o.children.push_back(Plan((*list)[i], path, "children[" + std::to_string(i) + "]"));
    }
    return o;
}

std::vector<const Component*> Document::ComponentsOf(const ObjectPlan& o) const {
    if (o.prefab) return ComponentsOf(o.prefab->document()->roots_[0]);
    std::vector<const Component*> out;
    for (const ComponentPlan& c : o.components) out.push_back(c.scratch.get());
    return out;
}

void Document::CollectIds(ObjectPlan& o) {
    if (!o.id.empty()) {
        if (!checkRefs_.ids.emplace(o.id, RefTargets::Target{ComponentsOf(o), ids_}).second)
            FailField(Context(o.path, ""), "id", "id \"" + o.id + "\" is used twice in this document");
        o.number = ids_++;
    }
    for (ObjectPlan& c : o.children) CollectIds(c);
}

void Document::CheckFields(ObjectPlan& o) {
    for (ComponentPlan& c : o.components) {
        ReadFields(Context(o.path, c.type->name), *c.fields, *c.scratch, {"type"}, &c.values);
        CheckValues(o, c);
    }
    for (ObjectPlan& c : o.children) CheckFields(c);
}

void Document::CheckValues(const ObjectPlan& o, const ComponentPlan& c) const {
    // An override entry's scratch holds only the keys it gives; the check needs the values as built.
    std::unique_ptr<Component> asBuilt;
    if (c.rootIndex >= 0) {
        asBuilt = c.type->make();
        ReadAsBuilt(o, c.rootIndex, *asBuilt);
    }
    const Component& values = asBuilt ? *asBuilt : *c.scratch;
    if (std::optional<FieldProblem> problem = values.Validate())
        FailField(Context(o.path, c.type->name), problem->field, problem->what);
}

void Document::ReadAsBuilt(const ObjectPlan& o, int k, Component& into) const {
    if (!o.prefab) {
        const ComponentPlan& c = o.components[size_t(k)];
        ReadFields(Context(o.path, c.type->name), *c.fields, into, {"type"});
        return;
    }
    const Document& inner = *o.prefab->document();
    inner.ReadAsBuilt(inner.roots_[0], k, into);
    for (const ComponentPlan& c : o.components)
        if (c.rootIndex == k)
            ReadFields(Context(o.path, c.type->name), *c.fields, into, {"type"});
}

std::vector<GameObject*> Document::Build(Scene& scene, Transform* parent) const {
    std::vector<GameObject*> roots;
    BuildEach(scene, parent, [&](GameObject& root) { roots.push_back(&root); });
    return roots;
}

GameObject& Document::BuildRoot(Scene& scene, Transform* parent) const {
    GameObject* root = nullptr;
    BuildEach(scene, parent, [&](GameObject& r) { root = &r; });
    return *root;
}

template <class F>
void Document::BuildEach(Scene& scene, Transform* parent, F&& onRoot) const {
    BuildScope build(scene);
    // A document never builds itself inside its own build (a prefab that holds
    // itself is refused), and wakes only after the loops below: one set of
    // lists serves every build of it.
    std::vector<GameObject*>& objects = buildObjects_;
    std::vector<std::pair<const ComponentPlan*, Component*>>& made = buildMade_;
    objects.assign(size_t(ids_), nullptr);
    made.clear();
    for (const ObjectPlan& o : roots_) onRoot(Make(scene, parent, o, made, objects));
    for (auto& [plan, c] : made) plan->values.Apply(*c, objects);
}

GameObject& Document::Make(Scene& scene, Transform* parent, const ObjectPlan& o,
                           std::vector<std::pair<const ComponentPlan*, Component*>>& made,
                           std::vector<GameObject*>& objects) const {
    GameObject* obj = nullptr;
    auto given = [&](Given key) { return (o.given & key) != 0; };
    if (o.prefab) {
        obj = &o.prefab->Build(scene, parent);
        obj->name = o.name;
        for (const ComponentPlan& c : o.components) made.emplace_back(&c, obj->components()[size_t(c.rootIndex)].get());
    } else {
        obj = &scene.CreateObject(o.name, parent);
        obj->ReserveComponents(o.components.size());
        for (const ComponentPlan& c : o.components) made.emplace_back(&c, &obj->AddComponent(c.type->make()));
    }
    if (given(kTag)) obj->tag = o.tag;
    if (given(kLayer)) obj->layer = o.layer;
    Transform& t = obj->transform();
    if (given(kPosition)) t.SetLocalPosition(o.position);
    if (given(kRotation)) t.SetLocalEulerRotation(o.rotation);
    if (given(kScale)) t.SetLocalScale(o.scale);
    if (given(kActive)) obj->SetActive(o.active);
    if (!o.children.empty()) t.ReserveChildren(t.children().size() + o.children.size());
    for (const ObjectPlan& c : o.children) Make(scene, &t, c, made, objects);
    if (o.number >= 0) objects[size_t(o.number)] = obj;
    return *obj;
}

}  // namespace bloom
