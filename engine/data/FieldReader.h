// Reads one component's (or record's) fields from its JSON object through its
// field listing. In Check mode it reads into a scratch instance and throws a
// DataError at the first problem; in Build mode it reads a document already
// checked into the real component, resolving "#id" to built objects.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "ComponentRegistry.h"
#include "FieldVisitor.h"

namespace bloom {

class PrefabLibrary;

// What "#id" names inside one document.
struct RefTargets {
    // Check: every id of the document with the components its object will have.
    std::map<std::string, std::vector<const Component*>, std::less<>> components;
    // Build: every id with its built object.
    std::map<std::string, GameObject*, std::less<>> objects;
};

// Where reading happens, for messages, and what it may reach.
struct ReadContext {
    enum class Mode { Check, Build };
    Mode mode;
    std::string file;        // as shown: "content/levels/level1.json"
    std::string objectPath;  // "Level1/Gate/Door"
    std::string component;   // the component type being read, empty for the object itself
    const RefTargets& refs;
    PrefabLibrary& prefabs;
    const ComponentRegistry& registry;
};

// Throws the DataError for `field` (a dotted path inside the current entry) at `at`.
[[noreturn]] void FailField(const ReadContext& at, std::string_view field, std::string_view what);
// `value` as a short piece of JSON for messages.
std::string Shown(const nlohmann::json& value);

// Reads `fields` (a JSON object) into `c` through c.Fields(); keys listed in
// `notFields` belong to the entry itself (such as "type") and are skipped.
// Keys the listing does not name are errors.
void ReadFields(const ReadContext& at, const nlohmann::json& fields, Component& c,
                std::initializer_list<std::string_view> notFields = {});
// The same for any listing (a record, or an object entry's own fields).
void ReadRecord(const ReadContext& at, const nlohmann::json& fields, const RecordSlot& record,
                std::initializer_list<std::string_view> notFields = {});

}  // namespace bloom
