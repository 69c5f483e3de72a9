// A designer-bound list of calls, as a button's onClick: each names a target
// object, one of its components by registered type, an operation of that type
// and an optional constant argument. Code may add plain functions too.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "ComponentRegistry.h"

namespace bloom {

class EventList {
public:
    struct Call {
        Component* target = nullptr;    // none for a plain function
        const Operation* op = nullptr;  // none for a plain function
        OpArg arg;
        std::function<void()> fn;
    };

    // Calls every entry once, in the order they were added. Entries added by a
    // call run from the next Invoke.
    void Invoke() const;

    // Adds a call of the registered operation `op` of `target`'s type (found by
    // target.TypeName()) with `arg`. Throws std::invalid_argument when the type
    // or operation is unknown or the argument does not fit.
    void Add(const ComponentRegistry& registry, Component& target, std::string_view op, OpArg arg = {});
    // Adds a resolved call; `op` must belong to a type `target` is of.
    void Add(Component& target, const Operation& op, OpArg arg = {});
    // Adds a plain function.
    void Add(std::function<void()> fn);
    void Clear() { calls_.clear(); }

    bool empty() const { return calls_.empty(); }
    size_t size() const { return calls_.size(); }
    const std::vector<Call>& calls() const { return calls_; }

private:
    std::vector<Call> calls_;
};

// Whether `arg` is of kind `kind`.
bool ArgFits(const OpArg& arg, ArgKind kind);

}  // namespace bloom
