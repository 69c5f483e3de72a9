/*
 * Stores calls and runs them in order; an entry holds either a plain function or a component with
 * an operation and its argument. Adding by name resolves the operation, then goes through the
 * overload that checks the argument, so Invoke passes it on unchecked. Target and operation are
 * bare pointers and must outlive the entry.
 */
#include "EventList.h"

#include <stdexcept>
#include <string>

namespace bloom {

// The held type must match exactly: an int 2 does not fit a Float operation.
bool ArgFits(const OpArg& arg, ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return std::holds_alternative<std::monostate>(arg);
        case ArgKind::Bool:
            return std::holds_alternative<bool>(arg);
        case ArgKind::Int:
            return std::holds_alternative<int>(arg);
        case ArgKind::Float:
            return std::holds_alternative<float>(arg);
        case ArgKind::String:
            return std::holds_alternative<std::string>(arg);
    }
    return false;
}

void EventList::Invoke() const {
    // A call may change this list: each entry is copied before it runs, and
    // entries added meanwhile wait for the next Invoke.
    const size_t n = calls_.size();
    // The live size is tested too because a call may clear the list: with n = 3 and the first call
    // clearing it, the loop ends at i = 1.
    for (size_t i = 0; i < n && i < calls_.size(); ++i) {
        const Call c = calls_[i];
        if (c.fn)
            c.fn();
        else
            c.op->call(*c.target, c.arg);
    }
}

void EventList::Add(const ComponentRegistry& registry, Component& target, std::string_view op, OpArg arg) {
    const Operation* o = registry.FindOp(target.TypeName(), op);
    if (!o) throw std::invalid_argument(std::string(target.TypeName()) + " has no operation " + std::string(op));
    Add(target, *o, std::move(arg));
}

void EventList::Add(Component& target, const Operation& op, OpArg arg) {
    if (!ArgFits(arg, op.arg))
        throw std::invalid_argument(std::string(op.typeName) + "." + op.name + " takes " +
                                    std::string(ArgKindName(op.arg)));
    calls_.push_back(Call{&target, &op, std::move(arg), nullptr});
}

void EventList::Add(std::function<void()> fn) { calls_.push_back(Call{nullptr, nullptr, {}, std::move(fn)}); }

}  // namespace bloom
