/*
 * Turns the JSON text of a scene or prefab into a checked plan, then builds that plan into a scene
 * as often as asked. The constructor makes three passes: Plan lays out objects and components,
 * CollectIds numbers the ids, and CheckFields reads component values into scratch components and
 * validates them. Build and BuildRoot share BuildEach, which creates the objects through Make and
 * then applies the saved values. A prefab entry stores only what it overrides and takes the rest
 * from the prefab's document.
 */
#include "Document.h"

#include <cstring>

#include "../physics/Layers.h"
#include "../scene/Scene.h"
#include "DataError.h"
#include "JsonText.h"
#include "PrefabLibrary.h"

namespace bloom {

namespace {

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// An object entry's own values, read through the same listing as components.
struct EntryFields {
    // An empty name tells Plan that none was given, so it must not get a default here.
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
    // Compares raw memory, so T must have no padding. With == a position of -0 would count as 0
    // and Plan would drop it.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// How many document builds are open on this thread, one inside another.
thread_local size_t buildDepth = 0;

// Keeps a scene build open for as long as it lives.
struct BuildScope {
    explicit BuildScope(Scene& s) : scene(s) { scene.BeginBuild(); }
    ~BuildScope() { scene.EndBuild(); }
    Scene& scene;
};

}  // namespace

Document::Document(std::string path, const std::string& text, Kind kind, PrefabLibrary& library)
    : path_(std::move(path)), shown_(ShownPath(path_)), library_(library) {
    // json_ stays for the life of the document, because component plans keep pointers to their
    // entries in it and ReadAsBuilt reads them again.
    json_ = ParseJsonText(text, shown_);
    const JsonValue& doc = json_.root();
    auto fail = [&](std::string_view field, const std::string& what) { FailField(Context("", ""), field, what); };
    if (!doc.IsObject()) fail("objects", "expected a document {\"objects\": [...]}, got " + Shown(doc));
    static constexpr std::string_view kDocumentFields[] = {"objects"};
    if (std::optional<std::string_view> unknown = FirstUnknownField(doc, kDocumentFields))
        fail(*unknown, "unknown field");
    const JsonValue* objects = doc.Find("objects");
    if (!objects || !objects->IsArray())
        fail("objects", "expected a list of objects, got " + (objects ? Shown(*objects) : "none"));
    // BuildRoot and the prefab branches below take roots_[0] without a check and rely on this.
    if (kind == Kind::Prefab && objects->Size() != 1)
        fail("objects", "a prefab holds exactly one root object, got " + std::to_string(objects->Size()));

    roots_.reserve(objects->Size());
    size_t i = 0;
    for (const JsonValue& entry : objects->Items()) roots_.push_back(Plan(entry, "", "objects", i++));
    // Ids first, so that references may point forward in the document.
    for (ObjectPlan& o : roots_) CollectIds(o);
    for (ObjectPlan& o : roots_) CheckFields(o);
}

Document::~Document() = default;

// checkRefs_ is filled by CollectIds, so component fields, which may name other objects, can be
// read only after that pass.
ReadContext Document::Context(std::string_view objectPath, std::string_view component) const {
    return ReadContext{shown_, objectPath, component, checkRefs_, library_, library_.registry()};
}

// Goes top down, so that children get the parent's finished path. Components are only matched to a
// type here; their fields are read in CheckFields.
Document::ObjectPlan Document::Plan(const JsonValue& entry, const std::string& parentPath, const char* list,
                                    size_t index) {
    auto failAt = [&](const std::string& path, const std::string& f, const std::string& what) {
        FailField(Context(path, ""), f, what);
    };
    auto place = [&] { return std::string(list) + "[" + std::to_string(index) + "]"; };
    if (!entry.IsObject()) failAt(parentPath, place(), "expected an object, got " + Shown(entry));

    // Until the name is known, the entry is shown by its name, id or place.
    std::string label;
    // The name is tried last and so wins over the id: id "g1" with name "Gate" shows as Gate, and
    // a second root with neither shows as objects[1].
    for (const char* key : {"id", "name"})
        if (const JsonValue* v = entry.Find(key); v && v->IsString() && !v->String().empty()) label = v->String();
    if (label.empty()) label = place();
    std::string path = Join(parentPath, label);

    ObjectPlan o;
    EntryFields own;
    ReadRecord(Context(path, ""), entry,
               RecordSlot{&own, [](void* p, FieldVisitor& v) { static_cast<EntryFields*>(p)->Fields(v); }},
               {"layer", "prefab", "components", "children"});
    if (const JsonValue* id = entry.Find("id"); id && (own.id.empty() || own.id[0] == '#'))
        failAt(path, "id", "expected an id without '#', got " + Shown(*id));

    if (const JsonValue* p = entry.Find("prefab")) {
        if (!p->IsString()) failAt(path, "prefab", "expected a prefab path under the content folder, got " + Shown(*p));
        std::string problem;
        o.prefab = library_.Find(p->String(), true, problem);
        if (!o.prefab) failAt(path, "prefab", problem);
        if (own.name.empty()) own.name = o.prefab->document()->roots_[0].name;
        // On a prefab entry only the keys it gives override the prefab's root.
        o.given = 0;
        // Presence counts, not the value: a position of [0, 0, 0] on a prefab entry sets kPosition
        // and so replaces whatever position the prefab's root has.
        for (auto [key, bit] : {std::pair{"tag", kTag},
                                {"layer", kLayer},
                                {"position", kPosition},
                                {"rotation", kRotation},
                                {"scale", kScale},
                                {"active", kActive}})
            if (entry.Find(key)) o.given |= bit;
    }
    if (own.name.empty()) own.name = own.id.empty() ? "Object" : own.id;
    // (An entry that gives its name was shown by it already.)
    if (own.name != label) path = Join(parentPath, own.name);

    o.id = std::move(own.id);
    o.name = std::move(own.name);
    o.path = std::move(path);
    o.tag = std::move(own.tag);
    o.active = own.active;
    o.position = own.position;
    o.rotation = Quat::Euler(own.rotation);
    o.scale = own.scale;
    // A new object stands at the origin unturned, at scale one, untagged on the default layer: it
    // needs no setting to get there.
    if (!o.prefab) {
        if (o.tag == "Untagged") o.given &= ~unsigned(kTag);
        if (SameBits(own.position, Vec3())) o.given &= ~unsigned(kPosition);
        if (SameBits(o.rotation, Quat())) o.given &= ~unsigned(kRotation);
        if (SameBits(own.scale, Vec3(1, 1, 1))) o.given &= ~unsigned(kScale);
        if (own.active) o.given &= ~unsigned(kActive);
    }
    if (const JsonValue* l = entry.Find("layer")) {
        // Takes a name or a whole number from 0 to 31; 32 or a list becomes -1, which is reported
        // below.
        if (l->IsString())
            o.layer = LayerMask::NameToLayer(l->String());
        else if (l->IsInteger() && l->Int() >= 0 && l->Int() < 32)
            o.layer = int(l->Int());
        else
            o.layer = -1;
        if (o.layer < 0) failAt(o.path, "layer", "expected a layer name such as \"Default\", got " + Shown(*l));
    }
    if (!o.prefab && o.layer == 0) o.given &= ~unsigned(kLayer);

    if (const JsonValue* list = entry.Find("components")) {
        if (!list->IsArray()) failAt(o.path, "components", "expected a list of components, got " + Shown(*list));
        std::vector<const Component*> rootParts;
        // Positions in this list serve later as indices into the built root's components(), so it
        // must keep the order in which Make adds them.
        if (o.prefab) rootParts = ComponentsOf(o.prefab->document()->roots_[0]);
        o.components.reserve(list->Size());
        size_t i = 0;
        for (const JsonValue& c : list->Items()) {
            auto f = [&] { return "components[" + std::to_string(i) + "]"; };
            if (!c.IsObject()) failAt(o.path, f(), "expected a component {\"type\": ...}, got " + Shown(c));
            const JsonValue* t = c.Find("type");
            const ComponentType* type = t && t->IsString() ? library_.registry().Find(t->String()) : nullptr;
            if (!type) failAt(o.path, f() + ".type", !t ? "missing" : "unknown component type " + Shown(*t));
            ComponentPlan cp;
            cp.type = type;
            cp.fields = &c;
            cp.scratch = type->make();
            if (o.prefab) {
                // The first component of the type is taken. If the root holds types A, B, B, an
                // entry for B gets index 1, and a second entry for B fails as set twice.
                for (size_t k = 0; k < rootParts.size() && cp.rootIndex < 0; ++k)
                    if (rootParts[k]->TypeName() == type->name) cp.rootIndex = int(k);
                if (cp.rootIndex < 0)
                    failAt(o.path, f() + ".type",
                           "prefab \"" + o.prefab->name() + "\" has no " + type->name + " on its root");
                for (const ComponentPlan& before : o.components)
                    if (before.rootIndex == cp.rootIndex) failAt(o.path, f() + ".type", type->name + " is set twice");
            }
            o.components.push_back(std::move(cp));
            ++i;
        }
    }

    if (const JsonValue* list = entry.Find("children")) {
        if (!list->IsArray()) failAt(o.path, "children", "expected a list of objects, got " + Shown(*list));
        o.children.reserve(list->Size());
        size_t i = 0;
        for (const JsonValue& child : list->Items()) o.children.push_back(Plan(child, o.path, "children", i++));
    }
    return o;
}

// Follows nested prefabs down to the document that lists the components, since an entry on a
// prefab can override them but not add any.
std::vector<const Component*> Document::ComponentsOf(const ObjectPlan& o) const {
    if (o.prefab) return ComponentsOf(o.prefab->document()->roots_[0]);
    std::vector<const Component*> out;
    for (const ComponentPlan& c : o.components) out.push_back(c.scratch.get());
    return out;
}

// Numbers ids depth first in document order: three ids get 0, 1 and 2 and leave ids_ at 3, the
// size of the table BuildEach makes. Ids inside a prefab belong to its own document and are not
// collected here.
void Document::CollectIds(ObjectPlan& o) {
    if (!o.id.empty()) {
        if (!checkRefs_.ids.emplace(o.id, RefTargets::Target{ComponentsOf(o), ids_}).second)
            FailField(Context(o.path, ""), "id", "id \"" + o.id + "\" is used twice in this document");
        o.number = ids_++;
    }
    for (ObjectPlan& c : o.children) CollectIds(c);
}

// Reads each component's JSON into its scratch and records the values for Apply, so that a build
// works from those. Each component is validated right after it is read.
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

// Layers values from the inside out. If a prefab gives 1, a prefab wrapping it 2 and this entry 3,
// they are read in that order and 3 remains. The index k holds at every depth because overrides
// neither add nor reorder components.
void Document::ReadAsBuilt(const ObjectPlan& o, int k, Component& into) const {
    if (!o.prefab) {
        const ComponentPlan& c = o.components[size_t(k)];
        ReadFields(Context(o.path, c.type->name), *c.fields, into, {"type"});
        return;
    }
    const Document& inner = *o.prefab->document();
    inner.ReadAsBuilt(inner.roots_[0], k, into);
    for (const ComponentPlan& c : o.components)
        if (c.rootIndex == k) ReadFields(Context(o.path, c.type->name), *c.fields, into, {"type"});
}

std::vector<GameObject*> Document::Build(Scene& scene, Transform* parent) const {
    std::vector<GameObject*> roots;
    BuildEach(scene, parent, [&](GameObject& root) { roots.push_back(&root); });
    return roots;
}

// Needs a document with at least one root, which the constructor ensures for prefabs.
GameObject& Document::BuildRoot(Scene& scene, Transform* parent) const {
    GameObject* root = nullptr;
    BuildEach(scene, parent, [&](GameObject& r) { root = &r; });
    return *root;
}

// The lists sit behind pointers, so growth for a deeper build does not move the ones an outer
// build still refers to.
Document::BuildLists& Document::ListsAt(size_t depth) {
    // Kept for the thread, not in the document, so that building never writes into a plan.
    thread_local std::vector<std::unique_ptr<BuildLists>> byDepth;
    while (byDepth.size() <= depth) byDepth.push_back(std::make_unique<BuildLists>());
    return *byDepth[depth];
}

// Works in two phases: first all objects are made and entered by number, then the saved values are
// applied. That order lets a component refer to an object that comes later in the document.
template <class F>
void Document::BuildEach(Scene& scene, Transform* parent, F&& onRoot) const {
    // Declared before Nested and so destroyed after it: the depth has already dropped when
    // EndBuild runs, and a build started from there can use these lists again.
    BuildScope build(scene);
    // Builds nest (a prefab in place builds inside its document's build), so
    // each depth has its own lists; wakes come only after the loops below.
    struct Nested {
        Nested() { ++buildDepth; }
        ~Nested() { --buildDepth; }
    } nested;
    BuildLists& lists = ListsAt(buildDepth - 1);
    std::vector<GameObject*>& objects = lists.objects;
    std::vector<std::pair<const ComponentPlan*, Component*>>& made = lists.made;
    // Clears pointers left from an earlier build at this depth; slots stay null until Make fills
    // them.
    objects.assign(size_t(ids_), nullptr);
    made.clear();
    for (const ObjectPlan& o : roots_) onRoot(Make(scene, parent, o, made, objects));
    for (auto& [plan, c] : made) plan->values.Apply(*c, objects);
}

// Makes one object and then its subtree. Settings whose bit is clear are skipped, leaving the
// prefab's value or a new object's default. Components are added in list order, whether copied or
// made empty, because rootIndex counts on it.
GameObject& Document::Make(Scene& scene, Transform* parent, const ObjectPlan& o,
                           std::vector<std::pair<const ComponentPlan*, Component*>>& made,
                           std::vector<GameObject*>& objects) const {
    GameObject* obj = nullptr;
    auto given = [&](Given key) { return (o.given & key) != 0; };
    if (o.prefab) {
        // The prefab is built inside this build, with its own document's ids. Overrides are only
        // noted here and applied once the outer build has made its objects.
        obj = &o.prefab->Build(scene, parent);
        obj->name = o.name;
        for (const ComponentPlan& c : o.components) made.emplace_back(&c, obj->components()[size_t(c.rootIndex)].get());
    } else {
        obj = &scene.CreateObject(o.name, parent);
        obj->ReserveComponents(o.components.size());
        for (const ComponentPlan& c : o.components) {
            // A type that copies its fields holds only plain values, which need none of the
            // objects made after it: it is made from the checked values in one go.
            if (c.type->copy)
                obj->AddComponent(c.type->copy(*c.scratch));
            else
                made.emplace_back(&c, &obj->AddComponent(c.type->make()));
        }
    }
    if (given(kTag)) obj->tag = o.tag;
    if (given(kLayer)) obj->layer = o.layer;
    Transform& t = obj->transform();
    if (given(kPosition)) t.SetLocalPosition(o.position);
    if (given(kRotation)) t.SetLocalEulerRotation(o.rotation);
    if (given(kScale)) t.SetLocalScale(o.scale);
    if (given(kActive)) obj->SetActive(o.active);
    // A prefab's root may already have children: 2 there and 3 listed here reserve room for 5.
    if (!o.children.empty()) t.ReserveChildren(t.children().size() + o.children.size());
    for (const ObjectPlan& c : o.children) Make(scene, &t, c, made, objects);
    // An entry without an id has a negative number and gets no slot.
    if (o.number >= 0) objects[size_t(o.number)] = obj;
    return *obj;
}

}  // namespace bloom
