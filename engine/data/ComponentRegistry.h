// The component types scene data may name, each with a factory and the named
// operations a designer may bind in an event list (a button's onClick, an
// animation event). Operations take no argument or one constant.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "../scene/Component.h"

namespace bloom {

// The constant an operation is called with; monostate: none.
using OpArg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };

// "nothing", "a boolean", "an integer", "a number", "a string", for messages.
std::string_view ArgKindName(ArgKind k);

struct Operation {
    std::string name;
    std::string_view typeName;  // the registered type it belongs to
    ArgKind arg = ArgKind::None;
    // Calls it on `c`, which must be of the operation's type, with an argument of kind `arg`.
    std::function<void(Component& c, const OpArg& arg)> call;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    // Whether `c` is of this type (or derives from it).
    bool (*is)(const Component& c) = nullptr;
    // A new one with every listed field as `from` (of exactly this type) holds
    // it; none when the type has no constructor for that of its own.
    std::unique_ptr<Component> (*copy)(const Component& from) = nullptr;
    std::map<std::string, Operation, std::less<>> ops;

    // The named operation, or none.
    const Operation* FindOp(std::string_view op) const;
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    // Operations keep views of their type's name, so a registry moves but is never copied.
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;
    ComponentRegistry(ComponentRegistry&&) = default;
    ComponentRegistry& operator=(ComponentRegistry&&) = default;

    // Adds operations to a registered type.
    template <class T>
    class Builder {
    public:
        explicit Builder(ComponentType& t) : type_(t) {}
        // An operation without argument, or with one bool, int, float or string
        // (std::string, const std::string& or std::string_view).
        template <class U>
        Builder& Op(std::string name, void (U::*fn)()) {
            static_assert(std::is_base_of_v<U, T>);
            return Add(std::move(name), ArgKind::None,
                       [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
        }
        template <class U, class A>
        Builder& Op(std::string name, void (U::*fn)(A)) {
            static_assert(std::is_base_of_v<U, T>);
            using V = std::remove_cvref_t<A>;
            static_assert(std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                              std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>,
                          "operations take no argument or one bool, int, float or string");
            using Held = std::conditional_t<std::is_same_v<V, std::string_view>, std::string, V>;
            return Add(std::move(name), KindOf<Held>(),
                       [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<Held>(a)); });
        }

    private:
        template <class V>
        static constexpr ArgKind KindOf() {
            if constexpr (std::is_same_v<V, bool>)
                return ArgKind::Bool;
            else if constexpr (std::is_same_v<V, int>)
                return ArgKind::Int;
            else if constexpr (std::is_same_v<V, float>)
                return ArgKind::Float;
            else
                return ArgKind::String;
        }
        Builder& Add(std::string name, ArgKind kind, std::function<void(Component&, const OpArg&)> call) {
            ComponentRegistry::AddOp(type_, std::move(name), kind, std::move(call));
            return *this;
        }
        ComponentType& type_;
    };

    // Registers T under `name`, made by its default constructor (or `make`).
    // A name registers once; a second time is a programming error (std::logic_error).
    // A type made by its default constructor whose listing holds only plain
    // values (no references, no event lists) may declare a constructor
    // `T(const T& from, CopyListed)` that copies all of them: building a new
    // one from a document then makes it from the checked values in one go
    // instead of making it and setting them one by one.
    template <class T>
    Builder<T> Add(std::string name, std::function<std::unique_ptr<Component>()> make = nullptr) {
        static_assert(std::is_base_of_v<Component, T>);
        // (Constructors are not inherited: a derived type's own fields are never left unset.)
        std::unique_ptr<Component> (*copy)(const Component&) = nullptr;
        if constexpr (std::is_constructible_v<T, const T&, CopyListed>)
            if (!make)
                copy = [](const Component& from) -> std::unique_ptr<Component> {
                    return std::make_unique<T>(static_cast<const T&>(from), CopyListed{});
                };
        if (!make) {
            if constexpr (std::is_default_constructible_v<T>)
                make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        ComponentType& t = AddType(std::move(name), std::move(make));
        t.is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        t.copy = copy;
        return Builder<T>(t);
    }

    // The type registered under `name`, or none.
    const ComponentType* Find(std::string_view name) const;
    // The operation `op` of type `type`, or none.
    const Operation* FindOp(std::string_view type, std::string_view op) const;
    const std::map<std::string, ComponentType, std::less<>>& types() const { return types_; }

private:
    ComponentType& AddType(std::string name, std::function<std::unique_ptr<Component>()> make);
    static void AddOp(ComponentType& t, std::string name, ArgKind kind,
                      std::function<void(Component&, const OpArg&)> call);
    std::map<std::string, ComponentType, std::less<>> types_;
};

}  // namespace bloom
