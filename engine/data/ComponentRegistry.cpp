/*
 * Stores component types by name, each with its own operations, and answers lookups with a pointer
 * into the maps or null. Registration goes through AddType first and then AddOp on the type it
 * returned; both refuse a name that is already taken.
 */
#include "ComponentRegistry.h"

#include <stdexcept>

namespace bloom {

std::string_view ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "nothing";
        case ArgKind::Bool:
            return "a boolean";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
    }
    return "nothing";
}

const Operation* ComponentType::FindOp(std::string_view op) const {
    auto it = ops.find(op);
    return it == ops.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

const Operation* ComponentRegistry::FindOp(std::string_view type, std::string_view op) const {
    const ComponentType* t = Find(type);
    return t ? t->FindOp(op) : nullptr;
}

ComponentType& ComponentRegistry::AddType(std::string name, std::function<std::unique_ptr<Component>()> make) {
    // Tested before the map is touched, so a refused type leaves no entry behind.
    if (!make) throw std::logic_error("component type " + name + " needs a factory (it has no default constructor)");
    // The key is a copy, so name is still whole for the message and the move below.
    auto [it, added] = types_.try_emplace(name);
    if (!added) throw std::logic_error("component type " + name + " is registered twice");
    it->second.name = std::move(name);
    it->second.make = std::move(make);
    return it->second;
}

void ComponentRegistry::AddOp(ComponentType& t, std::string name, ArgKind kind,
                              std::function<void(Component&, const OpArg&)> call) {
    auto [it, added] = t.ops.try_emplace(name);
    if (!added) throw std::logic_error("operation " + t.name + "." + name + " is registered twice");
    it->second.name = std::move(name);
    // A view of the name inside the map node, which keeps its address as more types are added.
    it->second.typeName = t.name;
    it->second.arg = kind;
    it->second.call = std::move(call);
}

}  // namespace bloom
