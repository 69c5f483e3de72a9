// Reads one component's (or record's) fields from its JSON object through its
// field listing into a scratch instance, throwing a DataError at the first
// problem, and plans them (FieldPlan) so that building sets them without
// reading the JSON again.
#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ComponentRegistry.h"
#include "FieldPlan.h"
#include "FieldVisitor.h"
#include "JsonText.h"

namespace bloom {

class PrefabLibrary;

// What "#id" names inside one document: every id with the components its
// object will have and its number (its place among the built objects).
struct RefTargets {
    struct Target {
        std::vector<const Component*> components;
        int number = -1;
    };
    std::map<std::string, Target, std::less<>> ids;
};

// Where reading happens, for messages, and what it may reach.
// It names text that outlives the read (made anew for each object and component read).
struct ReadContext {
    std::string_view file;        // as shown: "content/levels/level1.json"
    std::string_view objectPath;  // "Level1/Gate/Door"
    std::string_view component;   // the component type being read, empty for the object itself
    const RefTargets& refs;
    PrefabLibrary& prefabs;
    const ComponentRegistry& registry;
};

// Throws the DataError for `field` (a dotted path inside the current entry) at `at`.
[[noreturn]] void FailField(const ReadContext& at, std::string_view field, std::string_view what);
// `value` as a short piece of JSON for messages.
std::string Shown(const JsonValue& value);
// The first key (in byte order) of `object` that is neither `known` nor
// `alsoKnown`, none when every key is.
std::optional<std::string_view> FirstUnknownField(const JsonValue& object, std::span<const std::string_view> known,
                                                  std::span<const std::string_view> alsoKnown = {});

// Reads `fields` (a JSON object) into `c` through c.Fields(), and into `plan`
// when one is given (the plan copies lists from `c`, which must outlive it);
// keys listed in `notFields` belong to the entry itself (such as "type") and
// are skipped. Keys the listing does not name are errors.
void ReadFields(const ReadContext& at, const JsonValue& fields, Component& c,
                std::initializer_list<std::string_view> notFields = {}, FieldPlan* plan = nullptr);
// The same for any listing (a record, or an object entry's own fields).
void ReadRecord(const ReadContext& at, const JsonValue& fields, const RecordSlot& record,
                std::initializer_list<std::string_view> notFields = {}, FieldPlan* plan = nullptr);

}  // namespace bloom
