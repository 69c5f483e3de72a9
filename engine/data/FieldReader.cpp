#include "FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "DataError.h"
#include "EventList.h"
#include "PrefabLibrary.h"

namespace bloom {

using nlohmann::json;

void FailField(const ReadContext& at, std::string_view field, std::string_view what) {
    std::string msg = std::string(at.file) + ": ";
    if (!at.objectPath.empty()) msg += std::string(at.objectPath) + ": ";
    if (!at.component.empty()) msg += std::string(at.component) + " ";
    msg += "field \"" + std::string(field) + "\": " + std::string(what);
    throw DataError(msg);
}

std::string Shown(const json& value) {
    std::string s = value.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

namespace {

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

bool ReadInt(const json& j, int& out) {
    if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > unsigned(std::numeric_limits<int>::max())) return false;
        out = int(j.get<unsigned long long>());
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = int(v);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (d != std::floor(d) || std::abs(d) > std::numeric_limits<int>::max()) return false;
        out = int(d);
        return true;
    }
    return false;
}

// Larger numbers are no distance, angle, speed or time of a level: they only
// overflow the float arithmetic of play (sums, squares, products of scales)
// into infinities and NaNs that never end a level.
constexpr double kLargestNumber = 1e9;

bool ReadFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!(std::abs(d) <= kLargestNumber)) return false;
    out = float(d);
    return true;
}

// Reads an array of exactly `n` numbers (or `m` when m != 0: n or m).
bool ReadNumbers(const json& j, float* out, size_t n, size_t m = 0) {
    if (!j.is_array() || (j.size() != n && (m == 0 || j.size() != m))) return false;
    float read[4];
    for (size_t i = 0; i < j.size(); ++i)
        if (!ReadFloat(j[i], read[i])) return false;
    std::copy(read, read + j.size(), out);
    return true;
}

// "expected <what>, got <value>", and for a number beyond kLargestNumber, why it is refused.
std::string Expected(const char* what, const json& j) {
    std::string out = std::string("expected ") + what + ", got " + Shown(j);
    auto tooLarge = [](const json& e) { return e.is_number() && !(std::abs(e.get<double>()) <= kLargestNumber); };
    bool large = tooLarge(j);
    if (j.is_array())
        for (const json& e : j) large = large || tooLarge(e);
    if (large) out += " (numbers in scene data lie within ±1e9)";
    return out;
}

// Reads `j` into `slot`; returns what is wrong when it does not fit. A prefab
// read `onUse` is only looked for, not read.
std::string ReadValue(const ReadContext& at, const json& j, const ValueSlot& slot, bool onUse) {
    auto expected = [&](const char* what) { return Expected(what, j); };
    return std::visit(Overload{
                          [&](bool* v) -> std::string {
                              if (!j.is_boolean()) return expected("a boolean");
                              *v = j.get<bool>();
                              return {};
                          },
                          [&](int* v) -> std::string { return ReadInt(j, *v) ? "" : expected("an integer"); },
                          [&](float* v) -> std::string { return ReadFloat(j, *v) ? "" : expected("a number"); },
                          [&](std::string* v) -> std::string {
                              if (!j.is_string()) return expected("a string");
                              *v = j.get<std::string>();
                              return {};
                          },
                          [&](Vec2* v) -> std::string {
                              float f[2];
                              if (!ReadNumbers(j, f, 2)) return expected("2 numbers [x, y]");
                              *v = {f[0], f[1]};
                              return {};
                          },
                          [&](Vec3* v) -> std::string {
                              float f[3];
                              if (!ReadNumbers(j, f, 3)) return expected("3 numbers [x, y, z]");
                              *v = {f[0], f[1], f[2]};
                              return {};
                          },
                          [&](Quat* v) -> std::string {
                              float f[3];
                              if (!ReadNumbers(j, f, 3)) return expected("3 angles in degrees [x, y, z]");
                              *v = Quat::Euler(f[0], f[1], f[2]);
                              return {};
                          },
                          [&](Color* v) -> std::string {
                              float f[4] = {0, 0, 0, 1};
                              if (!ReadNumbers(j, f, 3, 4)) return expected("a colour [r, g, b] or [r, g, b, a]");
                              *v = {f[0], f[1], f[2], f[3]};
                              return {};
                          },
                          [&](const Prefab** v) -> std::string {
                              if (j.is_null()) {
                                  *v = nullptr;
                                  return {};
                              }
                              if (!j.is_string()) return expected("a prefab path under the content folder");
                              std::string problem;
                              const std::string& path = j.get_ref<const std::string&>();
                              const Prefab* p = onUse ? at.prefabs.FindOnUse(path, problem)
                                                      : at.prefabs.Find(path, false, problem);
                              if (!p) return problem;
                              *v = p;
                              return {};
                          },
                      },
                      slot);
}

class Reader : public FieldVisitor {
public:
    // `plan`, when given, gets each field read.
    Reader(const ReadContext& at, const json& entry, std::string prefix, FieldPlan* plan)
        : at_(at), entry_(entry), prefix_(std::move(prefix)), plan_(plan) {}

    void Read(const RecordSlot& r, std::initializer_list<std::string_view> notFields) {
        if (!entry_.is_object()) Fail("", "expected an object, got " + Shown(entry_));
        r.Visit(*this);
        for (auto& [key, value] : entry_.items()) {
            bool skip = false;
            for (std::string_view n : notFields) skip = skip || n == key;
            if (!skip && std::find(seen_.begin(), seen_.end(), key) == seen_.end()) Fail(key, "unknown field");
        }
    }

protected:
    void OnValue(std::string_view name, const ValueSlot& v) override {
        const json* j = Take(name);
        if (!j) return;
        Value(name, *j, v);
        if (FieldPlan::Entry* e = Plan(name)) e->values.push_back(ValueOf(v));
    }

    void OnValues(std::string_view name, const ListSlot<ValueSlot>& list) override {
        const json* j = Take(name);
        if (!j) return;
        Resize(name, *j, list);
        for (size_t i = 0; i < j->size(); ++i) Value(name, (*j)[i], list.at(list.list, i), i);
        if (FieldPlan::Entry* e = Plan(name)) {
            for (size_t i = 0; i < j->size(); ++i) e->values.push_back(ValueOf(list.at(list.list, i)));
            e->readList = list.list;
        }
    }

    void OnRef(std::string_view name, const RefSlot& r) override {
        const json* j = Take(name);
        if (!j) return;
        int number = Ref(Name(name), *j, r);
        if (FieldPlan::Entry* e = Plan(name)) e->refs.push_back(number);
    }

    void OnRefs(std::string_view name, const ListSlot<RefSlot>& list) override {
        const json* j = Take(name);
        if (!j) return;
        std::string field = Name(name);
        Resize(name, *j, list);
        std::vector<int> numbers;
        for (size_t i = 0; i < j->size(); ++i) numbers.push_back(Ref(field + Index(i), (*j)[i], list.at(list.list, i)));
        if (FieldPlan::Entry* e = Plan(name)) e->refs = std::move(numbers);
    }

    void OnEnum(std::string_view name, const EnumSlot& e) override {
        const json* j = Take(name);
        if (!j) return;
        if (j->is_string())
            for (size_t i = 0; i < e.names.size(); ++i)
                if (e.names[i] == j->get<std::string>()) {
                    e.set(e.field, int(i));
                    if (FieldPlan::Entry* p = Plan(name)) p->enumValue = int(i);
                    return;
                }
        std::string what = "expected one of";
        for (size_t i = 0; i < e.names.size(); ++i) what += (i ? ", \"" : " \"") + std::string(e.names[i]) + "\"";
        Fail(name, what + ", got " + Shown(*j));
    }

    void OnEvents(std::string_view name, EventList&) override {
        const json* j = Take(name);
        if (!j) return;
        std::string field = Name(name);
        if (!j->is_array()) Fail(name, "expected a list of calls, got " + Shown(*j));
        std::vector<FieldPlan::Call> calls;
        for (size_t i = 0; i < j->size(); ++i) calls.push_back(Call(field + Index(i), (*j)[i]));
        if (FieldPlan::Entry* e = Plan(name)) e->calls = std::move(calls);
    }

    void OnRecord(std::string_view name, const RecordSlot& r) override {
        const json* j = Take(name);
        if (!j) return;
        FieldPlan* inner = nullptr;
        if (FieldPlan::Entry* e = Plan(name)) inner = &e->records.emplace_back();
        Reader(at_, *j, Name(name) + ".", inner).Read(r, {});
    }

    void OnRecords(std::string_view name, const ListSlot<RecordSlot>& list) override {
        const json* j = Take(name);
        if (!j) return;
        std::string field = Name(name);
        Resize(name, *j, list);
        FieldPlan::Entry* e = Plan(name);
        if (e) e->records.resize(j->size());
        for (size_t i = 0; i < j->size(); ++i)
            Reader(at_, (*j)[i], field + Index(i) + ".", e ? &e->records[i] : nullptr).Read(list.at(list.list, i), {});
    }

private:
    [[noreturn]] void Fail(std::string_view name, std::string_view what) const {
        std::string field = Name(name);
        if (!field.empty() && field.back() == '.') field.pop_back();
        FailField(at_, field, what);
    }
    // `field` is already the full name.
    [[noreturn]] void FailAt(const std::string& field, std::string_view what) const { FailField(at_, field, what); }

    std::string Name(std::string_view name) const { return prefix_ + std::string(name); }
    static std::string Index(size_t i) { return "[" + std::to_string(i) + "]"; }

    // A new entry of the plan for the field just read, or none without a plan.
    FieldPlan::Entry* Plan(std::string_view name) { return plan_ ? &plan_->Add(name) : nullptr; }

    const json* Take(std::string_view name) {
        seen_.push_back(name);
        auto it = entry_.find(name);
        return it == entry_.end() ? nullptr : &*it;
    }

    template <class Slot>
    void Resize(std::string_view name, const json& j, const ListSlot<Slot>& list) {
        if (!j.is_array()) FailAt(Name(name), "expected a list, got " + Shown(j));
        if (!list.resize(list.list, j.size()))
            FailAt(Name(name), "expected a list of " + std::to_string(list.size(list.list)) + " values, got " +
                                   std::to_string(j.size()));
    }

    // The field `name`, or element `index` of it; its full name is made only for a message.
    void Value(std::string_view name, const json& j, const ValueSlot& v, size_t index = kWhole) {
        std::string problem = ReadValue(at_, j, v, onUse());
        if (!problem.empty()) FailAt(index == kWhole ? Name(name) : Name(name) + Index(index), problem);
    }
    static constexpr size_t kWhole = size_t(-1);

    // What a reference names; fails unless it is "#id" of this document.
    const RefTargets::Target& RefTarget(const std::string& field, const json& j, std::string& id) const {
        if (!j.is_string() || j.get<std::string>().size() < 2 || j.get<std::string>()[0] != '#')
            FailAt(field, "expected a reference \"#id\", got " + Shown(j));
        id = j.get<std::string>().substr(1);
        auto it = at_.refs.ids.find(id);
        if (it == at_.refs.ids.end()) FailAt(field, "no object with id \"" + id + "\" in this document");
        return it->second;
    }

    // Checks a reference; returns the number of the object it names, -1 for none.
    int Ref(const std::string& field, const json& j, const RefSlot& r) {
        if (j.is_null()) {
            r.set(r.field, nullptr);
            return -1;
        }
        std::string id;
        const RefTargets::Target& target = RefTarget(field, j, id);
        if (r.kind != RefSlot::Kind::Component) return target.number;
        for (const Component* c : target.components)
            if (r.accepts(*c)) return target.number;
        FailAt(field, "\"#" + id + "\" has no " + std::string(r.typeName));
    }

    FieldPlan::Call Call(const std::string& field, const json& j) {
        if (!j.is_object()) FailAt(field, "expected a call {target, component, op, arg}, got " + Shown(j));
        for (auto& [key, value] : j.items())
            if (key != "target" && key != "component" && key != "op" && key != "arg")
                FailAt(field + "." + key, "unknown field");
        auto part = [&](const char* key) -> const json& {
            auto it = j.find(key);
            if (it == j.end()) FailAt(field + "." + key, "missing");
            return *it;
        };
        std::string id;
        const RefTargets::Target& target = RefTarget(field + ".target", part("target"), id);
        const json& typeName = part("component");
        const ComponentType* type = typeName.is_string() ? at_.registry.Find(typeName.get<std::string>()) : nullptr;
        if (!type) FailAt(field + ".component", "unknown component type " + Shown(typeName));
        const json& opName = part("op");
        const Operation* op = opName.is_string() ? type->FindOp(opName.get<std::string>()) : nullptr;
        if (!op) FailAt(field + ".op", type->name + " has no operation " + Shown(opName));
        OpArg arg;
        auto a = j.find("arg");
        if (!ArgFromJson(a == j.end() ? json() : *a, op->arg, arg))
            FailAt(field + ".arg", type->name + "." + op->name + " takes " + std::string(ArgKindName(op->arg)) +
                                       (a == j.end() ? std::string(", got none") : ", got " + Shown(*a)));
        for (const Component* c : target.components)
            if (type->is(*c)) return FieldPlan::Call{target.number, type, op, std::move(arg)};
        FailAt(field + ".target", "\"#" + id + "\" has no " + type->name);
    }

    static bool ArgFromJson(const json& j, ArgKind kind, OpArg& out) {
        switch (kind) {
            case ArgKind::None:
                return j.is_null();
            case ArgKind::Bool:
                if (!j.is_boolean()) return false;
                out = j.get<bool>();
                return true;
            case ArgKind::Int: {
                int v = 0;
                if (!ReadInt(j, v)) return false;
                out = v;
                return true;
            }
            case ArgKind::Float: {
                float v = 0;
                if (!ReadFloat(j, v)) return false;
                out = v;
                return true;
            }
            case ArgKind::String:
                if (!j.is_string()) return false;
                out = j.get<std::string>();
                return true;
        }
        return false;
    }

    const ReadContext& at_;
    const json& entry_;
    std::string prefix_;
    FieldPlan* plan_;
    // The names the listing gave (its own text, which outlives the read).
    std::vector<std::string_view> seen_;
};

}  // namespace

void ReadFields(const ReadContext& at, const json& fields, Component& c,
                std::initializer_list<std::string_view> notFields, FieldPlan* plan) {
    ReadRecord(at, fields, RecordSlot{&c, [](void* p, FieldVisitor& v) { static_cast<Component*>(p)->Fields(v); }},
               notFields, plan);
}

void ReadRecord(const ReadContext& at, const json& fields, const RecordSlot& record,
                std::initializer_list<std::string_view> notFields, FieldPlan* plan) {
    Reader(at, fields, "", plan).Read(record, notFields);
}

}  // namespace bloom
