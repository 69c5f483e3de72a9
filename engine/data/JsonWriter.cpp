/*
 * Turns root objects and everything under them into one JSON document. WriteDocument gathers the
 * objects, has a RefCollector visit their components to find which ones are pointed at, gives
 * those ids, and only then prints. WriteObject prints one object and calls itself for the
 * children, while a FieldWriter turns each component's fields into keys. Both visitors are driven
 * by the same Fields call and have to agree on what counts as a reference, because a target
 * missing from the id map prints as null.
 */
#include "JsonWriter.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "../core/FloatText.h"
#include "../physics/Layers.h"
#include "../scene/Prefab.h"
#include "EventList.h"
#include "FieldVisitor.h"

namespace bloom {

using nlohmann::json;

namespace {

using Ids = std::map<const GameObject*, std::string>;

// The shortest decimal that reads back as the same float, so 0.1f prints as 0.1.
json Number(float f) {
    char buf[32];
    FormatFloat(f, buf);
    // Converting f straight to double would carry the float's error along, and 0.1f would print as
    // 0.10000000149011612. Reading the short text back gives the double nearest to 0.1 instead.
    return std::strtod(buf, nullptr);
}

json Numbers(std::initializer_list<float> fs) {
    json a = json::array();
    for (float f : fs) a.push_back(Number(f));
    return a;
}

// Euler degrees read back from a rotation carry float noise (89.99999 for 90);
// a ten-thousandth of a degree is finer than anything placed by hand.
json Angles(Quat q) {
    Vec3 e = q.EulerAngles();
    json a = json::array();
    for (float f : {e.x, e.y, e.z}) {
        float r = std::round(f * 1e4f) / 1e4f;
        // Rounding counts in ten-thousandths: 89.99999 becomes 900000 and then 90. An angle just
        // under a full turn, such as 359.99997, rounds up to 360 and is written as 0. The test
        // against 0 also turns a negative zero into a plain one.
        a.push_back(Number(r == 0 || r == 360 ? 0.0f : r));
    }
    return a;
}

json ValueJson(const ValueSlot& slot) {
    return std::visit(
        [](auto* v) -> json {
            using T = std::remove_cvref_t<decltype(*v)>;
            // The choice has to be made at compile time, since the last branch compiles only for
            // types json can be built from. Types made of floats are caught before it so that
            // their numbers go through Number.
            if constexpr (std::is_same_v<T, float>)
                return Number(*v);
            else if constexpr (std::is_same_v<T, Vec2>)
                return Numbers({v->x, v->y});
            else if constexpr (std::is_same_v<T, Vec3>)
                return Numbers({v->x, v->y, v->z});
            else if constexpr (std::is_same_v<T, Quat>)
                return Angles(*v);
            else if constexpr (std::is_same_v<T, Color>)
                return Numbers({v->r, v->g, v->b, v->a});
            else if constexpr (std::is_same_v<T, const Prefab*>)
                return *v ? json((*v)->name()) : json();
            else
                return json(*v);
        },
        slot);
}

// Finds the objects that references and event lists point to.
class RefCollector : public FieldVisitor {
public:
    explicit RefCollector(std::set<const GameObject*>& out) : out_(out) {}

protected:
    void OnValue(std::string_view, const ValueSlot&) override {}
    void OnValues(std::string_view, const ListSlot<ValueSlot>&) override {}
    void OnRef(std::string_view, const RefSlot& r) override {
        // A null reference adds nothing, and a target named several times is stored once. Objects
        // outside the printed trees can land here too; they get no id, because WriteDocument hands
        // ids only to objects it walked.
        if (GameObject* o = r.get(r.field)) out_.insert(o);
    }
    void OnRefs(std::string_view name, const ListSlot<RefSlot>& list) override {
        for (size_t i = 0; i < list.size(list.list); ++i) OnRef(name, list.at(list.list, i));
    }
    void OnEnum(std::string_view, const EnumSlot&) override {}
    void OnEvents(std::string_view, EventList& events) override {
        for (const EventList::Call& c : events.calls())
            if (c.target) out_.insert(&c.target->gameObject());
    }
    // Records can hold references of their own. If the collector did not go into them, their
    // targets would have no id and FieldWriter would print those references as null.
    void OnRecord(std::string_view, const RecordSlot& r) override { r.Visit(*this); }
    void OnRecords(std::string_view name, const ListSlot<RecordSlot>& list) override {
        for (size_t i = 0; i < list.size(list.list); ++i) OnRecord(name, list.at(list.list, i));
    }

private:
    std::set<const GameObject*>& out_;
};

// Writes each visited field as a key of the JSON object it was given. It keeps references to that
// object and to the id map, so both must outlive it.
class FieldWriter : public FieldVisitor {
public:
    FieldWriter(json& out, const Ids& ids) : out_(out), ids_(ids) {}

protected:
    void OnValue(std::string_view name, const ValueSlot& v) override { Put(name, ValueJson(v)); }
    void OnValues(std::string_view name, const ListSlot<ValueSlot>& list) override {
        json a = json::array();
        for (size_t i = 0; i < list.size(list.list); ++i) a.push_back(ValueJson(list.at(list.list, i)));
        Put(name, std::move(a));
    }
    void OnRef(std::string_view name, const RefSlot& r) override { Put(name, Ref(r.get(r.field))); }
    void OnRefs(std::string_view name, const ListSlot<RefSlot>& list) override {
        json a = json::array();
        for (size_t i = 0; i < list.size(list.list); ++i) {
            RefSlot r = list.at(list.list, i);
            // A target without an id still takes its place as null, so the other entries keep
            // their positions. OnEvents drops such entries instead.
            a.push_back(Ref(r.get(r.field)));
        }
        Put(name, std::move(a));
    }
    void OnEnum(std::string_view name, const EnumSlot& e) override {
        int v = e.get(e.field);
        // A value outside the list of names is kept as a number: with two names, 1 prints the
        // second name, while 2 and -1 print as they are.
        Put(name, v >= 0 && size_t(v) < e.names.size() ? json(e.names[size_t(v)]) : json(v));
    }
    void OnEvents(std::string_view name, EventList& events) override {
        json a = json::array();
        for (const EventList::Call& c : events.calls()) {
            json id = c.target ? Ref(&c.target->gameObject()) : json();
            // Null here means either a call with no target or a target outside the printed trees.
            if (id.is_null()) continue;
            json call = {{"target", id}, {"component", c.op->typeName}, {"op", c.op->name}};
            if (!std::holds_alternative<std::monostate>(c.arg))
                std::visit(
                    [&](const auto& v) {
                        // std::visit compiles this body for each alternative, so std::monostate
                        // must be excluded here as well, although the test above keeps it from
                        // arriving at run time.
                        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>)
                            call["arg"] = Number(v);
                        else if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(v)>, std::monostate>)
                            call["arg"] = v;
                    },
                    c.arg);
            a.push_back(std::move(call));
        }
        Put(name, std::move(a));
    }
    void OnRecord(std::string_view name, const RecordSlot& r) override {
        json rec = json::object();
        // The inner writer shares the ids, so references inside a record resolve as they do
        // outside it. It refers to rec, so the visit has to end before rec is moved.
        FieldWriter inner(rec, ids_);
        r.Visit(inner);
        Put(name, std::move(rec));
    }
    void OnRecords(std::string_view name, const ListSlot<RecordSlot>& list) override {
        json a = json::array();
        for (size_t i = 0; i < list.size(list.list); ++i) {
            json rec = json::object();
            FieldWriter inner(rec, ids_);
            list.at(list.list, i).Visit(inner);
            a.push_back(std::move(rec));
        }
        Put(name, std::move(a));
    }

private:
    void Put(std::string_view name, json v) { out_[std::string(name)] = std::move(v); }
    json Ref(const GameObject* o) const {
        auto it = o ? ids_.find(o) : ids_.end();
        return it == ids_.end() ? json() : json("#" + it->second);
    }
    json& out_;
    const Ids& ids_;
};

// Adds an object before its children, depth first, which is also the order WriteObject prints them
// in.
void Walk(GameObject& o, std::vector<GameObject*>& all) {
    all.push_back(&o);
    for (Transform* c : o.transform().children()) Walk(c->gameObject(), all);
}

// Keys are written only for what differs from the values tested here: an untagged, active object
// on layer 0 with an identity transform, no components and no children gives just its name, plus
// an id if something refers to it.
json WriteObject(GameObject& o, const Ids& ids) {
    json j = json::object();
    if (auto it = ids.find(&o); it != ids.end()) j["id"] = it->second;
    j["name"] = o.name;
    if (o.tag != "Untagged") j["tag"] = o.tag;
    if (o.layer != 0) {
        std::string_view layer = LayerMask::LayerToName(o.layer);
        // A layer that has no name is written as its number, so it is not lost.
        j["layer"] = layer.empty() ? json(o.layer) : json(layer);
    }
    if (!o.activeSelf()) j["active"] = false;
    const Transform& t = o.transform();
    if (t.localPosition() != Vec3::Zero())
        j["position"] = Numbers({t.localPosition().x, t.localPosition().y, t.localPosition().z});
    if (!(t.localRotation() == Quat::Identity())) j["rotation"] = Angles(t.localRotation());
    if (t.localScale() != Vec3::One()) j["scale"] = Numbers({t.localScale().x, t.localScale().y, t.localScale().z});
    if (!o.components().empty()) {
        json list = json::array();
        for (auto& c : o.components()) {
            json cj = {{"type", c->TypeName()}};
            FieldWriter w(cj, ids);
            c->Fields(w);
            list.push_back(std::move(cj));
        }
        j["components"] = std::move(list);
    }
    if (t.childCount() > 0) {
        json list = json::array();
        for (Transform* c : t.children()) list.push_back(WriteObject(c->gameObject(), ids));
        j["children"] = std::move(list);
    }
    return j;
}

}  // namespace

// Every id must be known before the first object is printed, because a reference may point to an
// object that comes later in the tree. The roots must not be null.
json WriteDocument(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots) Walk(*r, all);
    std::set<const GameObject*> named;
    for (GameObject* o : all) {
        RefCollector collect(named);
        for (auto& c : o->components()) c->Fields(collect);
    }
    // Ids in tree order, so that printing the same scene twice gives the same ids.
    Ids ids;
    std::set<std::string> used;
    for (GameObject* o : all) {
        if (!named.count(o)) continue;
        std::string base = o->name.empty() ? "object" : o->name, id = base;
        // The first free name wins: three referenced objects called Door get Door, Door-2 and
        // Door-3. If an object really named Door-2 came first, the second Door would find that id
        // taken and move on to Door-3.
        for (int n = 2; !used.insert(id).second; ++n) id = base + "-" + std::to_string(n);
        ids[o] = id;
    }
    json objects = json::array();
    for (GameObject* r : roots) objects.push_back(WriteObject(*r, ids));
    return json{{"objects", std::move(objects)}};
}

}  // namespace bloom
