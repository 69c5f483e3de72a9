// The fields a document gives one component (or record), read and checked
// once when the document is read: building sets them into each new instance
// through its field listing, without reading the document again. Only the
// fields the document gives are set; the others keep what the instance has.
#pragma once
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "ComponentRegistry.h"
#include "FieldVisitor.h"

namespace bloom {

// A plain value as read, of the type of its slot.
using PlannedValue = std::variant<bool, int, float, std::string, Vec2, Vec3, Quat, Color, const Prefab*>;

class FieldPlan {
public:
    // A designer-bound call: the component of `type` on the object with id number `target`.
    struct Call {
        int target = -1;
        const ComponentType* type = nullptr;
        const Operation* op = nullptr;
        OpArg arg;
    };
    struct Entry {
        std::string name;
        const char* listed = nullptr;      // the listing's own text of the name, which it passes again
        std::vector<PlannedValue> values;  // Value: one; Values: each
        // Values: the list as read, in the instance the plan was read into
        // (whoever keeps the plan keeps that instance), copied whole when built.
        const void* readList = nullptr;
        std::vector<int> refs;             // Ref: one; Refs: each; an id number, -1: none
        int enumValue = 0;
        std::vector<Call> calls;
        std::vector<FieldPlan> records;  // Record: one; Records: each
    };

    // Sets the planned fields of `c`. `objects` are the built objects of the
    // document by id number (the number its reading gave each id).
    void Apply(Component& c, std::span<GameObject* const> objects) const;
    void Apply(const RecordSlot& record, std::span<GameObject* const> objects) const;

    // Adds an entry, in the order of the listing; the reader fills it.
    Entry& Add(std::string_view name);
    // Makes room for `n` entries at once (the reader knows at most how many the document gives).
    void Reserve(size_t n) { entries_.reserve(n); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// The value `slot` holds now.
PlannedValue ValueOf(const ValueSlot& slot);

}  // namespace bloom
