// engine/data owns scene and prefab documents: the field listing every
// component gives once (FieldVisitor), the registry of component types and
// their designer-callable operations, event lists, loading with full
// validation, prefabs by content path, and printing back to JSON.
//
// FieldVisitor is the one reflection interface. A component lists its fields
// in `void Fields(FieldVisitor& v) override`, one short line per field:
//     v.Field("speed", speed);             // bool, int, float, string, Vec2, Vec3, Quat, Color, const Prefab*
//     v.Field("names", names);             // std::vector or std::array of those
//     v.FieldOnUse("levels", levels);      // std::vector<const Prefab*> read when each is first built
//     v.Field("onClick", onClick);         // EventList
//     v.Ref("target", target);             // GameObject*, Transform* or any Component subclass pointer
//     v.Refs("points", points);            // std::vector of such pointers
//     v.Enum("mode", mode, {"Core", "Joystick"});  // an enum by names, the index is the value
//     v.Record("rule", rule);              // a struct with its own `void Fields(FieldVisitor&)`
//     v.Records("panels", panels);         // std::vector of such structs
// The templates below reduce every field to a few type-erased slots, so the
// loader, the checker and the printer are ordinary subclasses.
#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "../core/Color.h"
#include "../core/Quat.h"
#include "../core/Vec2.h"
#include "../core/Vec3.h"
#include "../scene/Component.h"
#include "../scene/GameObject.h"
#include "../scene/Transform.h"

namespace bloom {

class Prefab;
class EventList;

// Where a plain value lives. Quat reads and writes as Euler degrees; a prefab
// as its path under the content folder (none: null).
using ValueSlot = std::variant<bool*, int*, float*, std::string*, Vec2*, Vec3*, Quat*, Color*, const Prefab**>;

// A reference field: "#id" in a document, resolved to the object, its
// transform, or its component of the field's type.
struct RefSlot {
    enum class Kind { Object, Transform, Component };
    Kind kind;
    std::string_view typeName;  // the field's type for messages ("GameObject", "BoxCollider", ...)
    void* field;
    // Whether this component is of the field's type (Component kind only).
    bool (*accepts)(const Component&);
    // Points the field at what it wants of `obj` (none: null).
    void (*set)(void* field, GameObject* obj);
    // The object the field currently points into, or none.
    GameObject* (*get)(const void* field);
};

// A nested struct with its own field listing.
struct RecordSlot {
    void* record;
    void (*fields)(void* record, FieldVisitor& v);
    void Visit(FieldVisitor& v) const { fields(record, v); }
};

// An enum listed by names; the index of a name is the enum's value.
struct EnumSlot {
    void* field;
    std::span<const std::string_view> names;
    int (*get)(const void* field);
    void (*set)(void* field, int value);
};

// A list of slots of one kind: a std::vector (any length) or a std::array
// (exactly its length).
template <class Slot>
struct ListSlot {
    void* list;
    size_t (*size)(const void* list);
    // Gives the list `n` elements (new ones default); false when the length is fixed and differs.
    bool (*resize)(void* list, size_t n);
    Slot (*at)(void* list, size_t i);
    // Plain values only: makes the list a copy of `from`, a list of the same field in another instance.
    void (*assign)(void* list, const void* from) = nullptr;
};

namespace detail {

template <class T>
inline constexpr bool isValue = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                                std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                                std::is_same_v<T, Quat> || std::is_same_v<T, Color> || std::is_same_v<T, const Prefab*>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {
    using Element = T;
};

template <class L, class Slot, Slot (*Make)(typename L::value_type&)>
ListSlot<Slot> MakeList(L& list) {
    ListSlot<Slot> s;
    s.list = &list;
    s.size = [](const void* l) { return static_cast<const L*>(l)->size(); };
    if constexpr (IsVector<L>::value)
        s.resize = [](void* l, size_t n) {
            static_cast<L*>(l)->resize(n);
            return true;
        };
    else
        s.resize = [](void* l, size_t n) { return n == static_cast<L*>(l)->size(); };
    s.at = [](void* l, size_t i) { return Make((*static_cast<L*>(l))[i]); };
    return s;
}

template <class T>
ValueSlot MakeValue(T& v) {
    return ValueSlot{&v};
}

// The type's name for messages, without namespaces ("bloom::BoxCollider" -> "BoxCollider").
std::string_view ShortTypeName(const std::type_info& t);

template <class T>
RefSlot MakeRef(T*& p) {
    RefSlot r;
    r.field = &p;
    r.accepts = [](const Component&) { return true; };
    if constexpr (std::is_same_v<T, GameObject>) {
        r.kind = RefSlot::Kind::Object;
        r.typeName = "GameObject";
        r.set = [](void* f, GameObject* o) { *static_cast<GameObject**>(f) = o; };
        r.get = [](const void* f) { return *static_cast<GameObject* const*>(f); };
    } else if constexpr (std::is_same_v<T, Transform>) {
        r.kind = RefSlot::Kind::Transform;
        r.typeName = "Transform";
        r.set = [](void* f, GameObject* o) { *static_cast<Transform**>(f) = o ? &o->transform() : nullptr; };
        r.get = [](const void* f) {
            Transform* t = *static_cast<Transform* const*>(f);
            return t ? &t->gameObject() : nullptr;
        };
    } else {
        static_assert(std::is_base_of_v<Component, T>,
                      "Ref fields point to a GameObject, a Transform or a Component subclass");
        r.kind = RefSlot::Kind::Component;
        // Asked once per type: listings are visited at every build of a component.
        static const std::string_view typeName = ShortTypeName(typeid(T));
        r.typeName = typeName;
        r.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        r.set = [](void* f, GameObject* o) { *static_cast<T**>(f) = o ? o->GetComponent<T>() : nullptr; };
        r.get = [](const void* f) {
            T* c = *static_cast<T* const*>(f);
            return c ? &c->gameObject() : nullptr;
        };
    }
    return r;
}

template <class R>
RecordSlot MakeRecord(R& r) {
    return RecordSlot{&r, [](void* p, FieldVisitor& v) { static_cast<R*>(p)->Fields(v); }};
}

}  // namespace detail

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // A plain value, or a list (vector or array) of plain values.
    template <class T>
    void Field(std::string_view name, T& value) {
        if constexpr (detail::isValue<T>) {
            OnValue(name, ValueSlot{&value});
        } else if constexpr (detail::IsVector<T>::value || detail::IsArray<T>::value) {
            using E = typename T::value_type;
            static_assert(detail::isValue<E>,
                          "list fields hold bool, int, float, string, Vec2, Vec3, Quat, Color or const Prefab*");
            ListSlot<ValueSlot> list = detail::MakeList<T, ValueSlot, &detail::MakeValue<E>>(value);
            list.assign = [](void* l, const void* from) { *static_cast<T*>(l) = *static_cast<const T*>(from); };
            OnValues(name, list);
        } else {
            static_assert(detail::isValue<T>, "unsupported field type: use Ref, Refs, Enum, Record or Records");
        }
    }
    // A list of calls bound by a designer.
    void Field(std::string_view name, EventList& events) { OnEvents(name, events); }
    // Prefabs of which a run builds one or a few (the level templates): reading
    // the document only checks that each file is there; a prefab is read and
    // checked in full when it is first built.
    void FieldOnUse(std::string_view name, std::vector<const Prefab*>& prefabs) {
        onUse_ = true;
        Field(name, prefabs);
        onUse_ = false;
    }

    // A reference to another object of the same document ("#id").
    template <class T>
    void Ref(std::string_view name, T*& target) {
        OnRef(name, detail::MakeRef(target));
    }
    template <class T>
    void Refs(std::string_view name, std::vector<T*>& targets) {
        OnRefs(name, detail::MakeList<std::vector<T*>, RefSlot, &detail::MakeRef<T>>(targets));
    }

    // An enum written by name; `names[i]` is the name of value i.
    template <class E>
    void Enum(std::string_view name, E& value, std::initializer_list<std::string_view> names) {
        static_assert(std::is_enum_v<E> || std::is_integral_v<E>);
        EnumSlot s;
        s.field = &value;
        s.names = std::span<const std::string_view>(names.begin(), names.size());
        s.get = [](const void* f) { return int(*static_cast<const E*>(f)); };
        s.set = [](void* f, int v) { *static_cast<E*>(f) = E(v); };
        OnEnum(name, s);
    }

    // A nested struct, or a list of them; each has `void Fields(FieldVisitor&)`.
    template <class R>
    void Record(std::string_view name, R& record) {
        OnRecord(name, detail::MakeRecord(record));
    }
    template <class R>
    void Records(std::string_view name, std::vector<R>& records) {
        OnRecords(name, detail::MakeList<std::vector<R>, RecordSlot, &detail::MakeRecord<R>>(records));
    }

protected:
    // Whether the field being visited is read on use.
    bool onUse() const { return onUse_; }

    // The slots every listing reduces to; a visitor reads or writes through them.
    virtual void OnValue(std::string_view name, const ValueSlot& v) = 0;
    virtual void OnValues(std::string_view name, const ListSlot<ValueSlot>& list) = 0;
    virtual void OnRef(std::string_view name, const RefSlot& r) = 0;
    virtual void OnRefs(std::string_view name, const ListSlot<RefSlot>& list) = 0;
    virtual void OnEnum(std::string_view name, const EnumSlot& e) = 0;
    virtual void OnEvents(std::string_view name, EventList& events) = 0;
    virtual void OnRecord(std::string_view name, const RecordSlot& r) = 0;
    virtual void OnRecords(std::string_view name, const ListSlot<RecordSlot>& list) = 0;

private:
    bool onUse_ = false;
};

}  // namespace bloom
