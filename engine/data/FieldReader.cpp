/*
 * Reads one JSON object into the fields that a component or record lists, checking values on the
 * way and noting them in a FieldPlan when one is given. The listing drives the work: it calls the
 * Reader once per field, the Reader looks the name up in the object, checks and stores the value,
 * then plans it. Once the listing is done, a count of the members found shows whether the object
 * holds unknown keys. Nested records get a Reader of their own with a longer name prefix. A
 * problem at any depth leaves through FailField as a DataError, so a read either completes or
 * throws.
 */
#include "FieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "DataError.h"
#include "EventList.h"
#include "PrefabLibrary.h"

namespace bloom {

// Builds one line from outside in, such as: a.json: Root/Door: Gate field "speeds[1]": expected a
// number, got true. An empty object path or component drops out together with its separator.
void FailField(const ReadContext& at, std::string_view field, std::string_view what) {
    std::string msg = std::string(at.file) + ": ";
    if (!at.objectPath.empty()) msg += std::string(at.objectPath) + ": ";
    if (!at.component.empty()) msg += std::string(at.component) + " ";
    msg += "field \"" + std::string(field) + "\": " + std::string(what);
    throw DataError(msg);
}

namespace {

// `value` as the JSON library holds it, whose writing messages show.
nlohmann::json Copied(const JsonValue& value) {
    using T = JsonValue::Type;
    switch (value.type()) {
        case T::Null:
            return nullptr;
        case T::Boolean:
            return value.Bool();
        case T::Integer:
            return value.Int();
        case T::Unsigned:
            return value.UInt();
        case T::Float:
            return value.Double();
        case T::String:
            return std::string(value.String());
        case T::Array: {
            nlohmann::json out = nlohmann::json::array();
            for (const JsonValue& e : value.Items()) out.push_back(Copied(e));
            return out;
        }
        case T::Object: {
            nlohmann::json out = nlohmann::json::object();
            for (JsonValue::Members::Member m : value.Fields()) out[std::string(m.name())] = Copied(m.value());
            return out;
        }
    }
    return nullptr;
}

}  // namespace

std::string Shown(const JsonValue& value) {
    std::string s = Copied(value).dump();
    // The cut keeps messages short: a text of 41 bytes becomes its first 37 plus three dots, 40 in
    // all.
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Returns the unknown key that sorts first, so the message does not depend on member order: with
// unknown "b" and then "a", it is "a".
std::optional<std::string_view> FirstUnknownField(const JsonValue& object, std::span<const std::string_view> known,
                                                  std::span<const std::string_view> alsoKnown) {
    std::optional<std::string_view> first;
    for (JsonValue::Members::Member m : object.Fields()) {
        const std::string_view key = m.name();
        if (std::find(known.begin(), known.end(), key) != known.end() ||
            std::find(alsoKnown.begin(), alsoKnown.end(), key) != alsoKnown.end())
            continue;
        if (!first || key < *first) first = key;
    }
    return first;
}

namespace {

// Joins lambdas into one callable for std::visit, which picks by slot type. A slot type without a
// lambda to take it does not compile, so adding one to ValueSlot forces a decision in ReadValue.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Accepts a number in whichever form the parser holds it, provided it is whole and in range; `out`
// is written only on success.
bool ReadInt(const JsonValue& j, int& out) {
    if (j.IsUnsigned()) {
        if (j.UInt() > unsigned(std::numeric_limits<int>::max())) return false;
        out = int(j.UInt());
        return true;
    }
    if (j.IsInteger()) {
        const int64_t v = j.Int();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = int(v);
        return true;
    }
    if (j.IsFloat()) {
        double d = j.Double();
        // 3.0 reads as 3, while 3.5 is refused. The range test comes before the cast because
        // converting a double outside int's range is undefined. It is symmetric, so -2147483648.0
        // is refused although the integer form -2147483648 is accepted above.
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

bool ReadFloat(const JsonValue& j, float& out) {
    if (!j.IsNumber()) return false;
    const double d = j.Double();
    // Written as a negated <= so that NaN, for which every such comparison is false, is refused as
    // well. Exactly 1e9 still passes.
    if (!(std::abs(d) <= kLargestNumber)) return false;
    out = float(d);
    return true;
}

// Reads an array of exactly `n` numbers (or `m` when m != 0: n or m).
bool ReadNumbers(const JsonValue& j, float* out, size_t n, size_t m = 0) {
    // The length is settled before anything is read, which also keeps the loop inside the buffer
    // of four; `n` and `m` must not exceed 4.
    if (!j.IsArray() || (j.Size() != n && (m == 0 || j.Size() != m))) return false;
    // Numbers go into a local buffer first, so a bad element leaves `out` as it was. Only as many
    // as the array holds are copied, and a shorter form keeps the caller's defaults in the rest.
    float read[4];
    size_t i = 0;
    for (const JsonValue& e : j.Items())
        if (!ReadFloat(e, read[i++])) return false;
    std::copy(read, read + j.Size(), out);
    return true;
}

// "expected <what>, got <value>", and for a number beyond kLargestNumber, why it is refused.
std::string Expected(const char* what, const JsonValue& j) {
    std::string out = std::string("expected ") + what + ", got " + Shown(j);
    auto tooLarge = [](const JsonValue& e) { return e.IsNumber() && !(std::abs(e.Double()) <= kLargestNumber); };
    bool large = tooLarge(j);
    // Elements are looked at too, since in [0, 2e9, 0] the array itself is no number but its
    // second element is the reason for the refusal.
    for (const JsonValue& e : j.Items()) large = large || tooLarge(e);
    if (large) out += " (numbers in scene data lie within ±1e9)";
    return out;
}

// Reads `j` into `slot`; returns what is wrong when it does not fit. A prefab
// read `onUse` is only looked for, not read.
std::string ReadValue(const ReadContext& at, const JsonValue& j, const ValueSlot& slot, bool onUse) {
    auto expected = [&](const char* what) { return Expected(what, j); };
    // An empty string means the value was read and stored; any other result is the text of the
    // message.
    return std::visit(Overload{
                          [&](bool* v) -> std::string {
                              if (!j.IsBool()) return expected("a boolean");
                              *v = j.Bool();
                              return {};
                          },
                          [&](int* v) -> std::string { return ReadInt(j, *v) ? "" : expected("an integer"); },
                          [&](float* v) -> std::string { return ReadFloat(j, *v) ? "" : expected("a number"); },
                          [&](std::string* v) -> std::string {
                              if (!j.IsString()) return expected("a string");
                              *v = j.String();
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
                              // Angles become a quaternion here, once; the plan later takes the
                              // quaternion from the slot, so building does no conversion.
                              float f[3];
                              if (!ReadNumbers(j, f, 3)) return expected("3 angles in degrees [x, y, z]");
                              *v = Quat::Euler(f[0], f[1], f[2]);
                              return {};
                          },
                          [&](Color* v) -> std::string {
                              // Alpha starts at 1 and stays so when only three numbers are given:
                              // [1, 0, 0] becomes (1, 0, 0, 1).
                              float f[4] = {0, 0, 0, 1};
                              if (!ReadNumbers(j, f, 3, 4)) return expected("a colour [r, g, b] or [r, g, b, a]");
                              *v = {f[0], f[1], f[2], f[3]};
                              return {};
                          },
                          [&](const Prefab** v) -> std::string {
                              // An explicit null clears the field, unlike leaving the key out,
                              // which keeps what the instance has.
                              if (j.IsNull()) {
                                  *v = nullptr;
                                  return {};
                              }
                              if (!j.IsString()) return expected("a prefab path under the content folder");
                              std::string problem;
                              const std::string_view path = j.String();
                              const Prefab* p =
                                  onUse ? at.prefabs.FindOnUse(path, problem) : at.prefabs.Find(path, false, problem);
                              if (!p) return problem;
                              *v = p;
                              return {};
                          },
                      },
                      slot);
}

// Serves one object for one Read: the counts and seen names build up during the listing and are
// not reset, so each nested record needs a new Reader.
class Reader : public FieldVisitor {
public:
    // `plan`, when given, gets each field read.
    Reader(const ReadContext& at, const JsonValue& entry, std::string prefix, FieldPlan* plan)
        : at_(at), entry_(entry), prefix_(std::move(prefix)), plan_(plan) {
        // The mask must be complete before the listing runs, because Take trusts a clear bit to
        // mean that the key is absent.
        for (JsonValue::Members::Member m : entry_.Fields()) keys_ |= KeyBit(m.name());
        // Each field planned is one the entry gives.
        if (plan_) plan_->Reserve(entry_.Size());
    }

    // `notFields` are keys the caller allows although the listing need not name them. They are
    // accepted here but neither read nor planned.
    void Read(const RecordSlot& r, std::initializer_list<std::string_view> notFields) {
        if (!entry_.IsObject()) Fail("", "expected an object, got " + Shown(entry_));
        r.Visit(*this);
        // Each name the listing gave names one member; when those and the
        // entry's own keys make up all its members, none is unknown.
        size_t known = found_;
        // A key that the listing named as well is already in found_, so counting it again would
        // spoil the sum. For {type, size, isTrigger} with "type" in notFields, two found fields
        // plus one make 3, the object's size, and the read ends here. With "size" misspelled, the
        // sum is 2 and the search below names the bad key.
        for (std::string_view n : notFields)
            if (entry_.Find(n) && !Seen(n)) ++known;
        if (known == entry_.Size()) return;
        // The list of known names is put together only when the counts differ, which keeps the
        // usual read free of this work.
        std::vector<std::string_view> seen(seen_, seen_ + std::min(seenCount_, kSeenKept));
        seen.insert(seen.end(), seenMore_.begin(), seenMore_.end());
        if (std::optional<std::string_view> unknown = FirstUnknownField(entry_, notFields, seen))
            Fail(*unknown, "unknown field");
    }

protected:
    void OnValue(std::string_view name, const ValueSlot& v) override {
        const JsonValue* j = Take(name);
        if (!j) return;
        Value(name, *j, v);
        // The plan takes the value back from the slot rather than from the JSON, so it holds the
        // checked and converted form.
        if (FieldPlan::Entry* e = Plan(name)) e->values.push_back(ValueOf(v));
    }

    void OnValues(std::string_view name, const ListSlot<ValueSlot>& list) override {
        const JsonValue* j = Take(name);
        if (!j) return;
        // Sizing comes first because each element is read straight into its place in the list.
        Resize(name, *j, list);
        size_t i = 0;
        for (const JsonValue& element : j->Items()) {
            Value(name, element, list.at(list.list, i), i);
            ++i;
        }
        if (FieldPlan::Entry* e = Plan(name)) {
            e->values.reserve(j->Size());
            // Values are read back once the whole list is filled. The pointer kept next is to the
            // list inside the instance being read, so that instance must live as long as the plan.
            for (i = 0; i < j->Size(); ++i) e->values.push_back(ValueOf(list.at(list.list, i)));
            e->readList = list.list;
        }
    }

    void OnRef(std::string_view name, const RefSlot& r) override {
        const JsonValue* j = Take(name);
        if (!j) return;
        int number = Ref(Name(name), *j, r);
        // Only the number is planned: the object it stands for is made anew by each build, which
        // turns the number into a pointer.
        if (FieldPlan::Entry* e = Plan(name)) e->refs.push_back(number);
    }

    void OnRefs(std::string_view name, const ListSlot<RefSlot>& list) override {
        const JsonValue* j = Take(name);
        if (!j) return;
        std::string field = Name(name);
        Resize(name, *j, list);
        std::vector<int> numbers;
        numbers.reserve(j->Size());
        for (const JsonValue& element : j->Items()) {
            // The size before the push is the index of this element, used both for its slot and in
            // messages.
            const size_t i = numbers.size();
            numbers.push_back(Ref(field + Index(i), element, list.at(list.list, i)));
        }
        if (FieldPlan::Entry* e = Plan(name)) e->refs = std::move(numbers);
    }

    void OnEnum(std::string_view name, const EnumSlot& e) override {
        const JsonValue* j = Take(name);
        if (!j) return;
        // Names must match exactly, case included, and the position in the list is the value
        // stored. The order of `names` therefore has to agree with what the slot's setter expects.
        // A value that is no string falls through to the message.
        if (j->IsString())
            for (size_t i = 0; i < e.names.size(); ++i)
                if (e.names[i] == j->String()) {
                    e.set(e.field, int(i));
                    if (FieldPlan::Entry* p = Plan(name)) p->enumValue = int(i);
                    return;
                }
        std::string what = "expected one of";
        // The first name gets a space and later ones a comma, giving: expected one of "Left",
        // "Right", got 3.
        for (size_t i = 0; i < e.names.size(); ++i) what += (i ? ", \"" : " \"") + std::string(e.names[i]) + "\"";
        Fail(name, what + ", got " + Shown(*j));
    }

    // The event list itself is left untouched, as its targets do not exist yet. Calls are checked
    // and go to the plan alone; without a plan this is purely a check.
    void OnEvents(std::string_view name, EventList&) override {
        const JsonValue* j = Take(name);
        if (!j) return;
        std::string field = Name(name);
        if (!j->IsArray()) Fail(name, "expected a list of calls, got " + Shown(*j));
        std::vector<FieldPlan::Call> calls;
        calls.reserve(j->Size());
        for (const JsonValue& element : j->Items()) calls.push_back(Call(field + Index(calls.size()), element));
        if (FieldPlan::Entry* e = Plan(name)) e->calls = std::move(calls);
    }

    void OnRecord(std::string_view name, const RecordSlot& r) override {
        const JsonValue* j = Take(name);
        if (!j) return;
        FieldPlan* inner = nullptr;
        // The nested Reader adds entries to `inner` and not to this plan, so the pointer stays
        // valid while it runs.
        if (FieldPlan::Entry* e = Plan(name)) inner = &e->records.emplace_back();
        // The prefix makes messages name the full way to a field, such as "outer.inner". Nested
        // records allow no extra keys, hence the empty list.
        Reader(at_, *j, Name(name) + ".", inner).Read(r, {});
    }

    void OnRecords(std::string_view name, const ListSlot<RecordSlot>& list) override {
        const JsonValue* j = Take(name);
        if (!j) return;
        std::string field = Name(name);
        Resize(name, *j, list);
        FieldPlan::Entry* e = Plan(name);
        // All the plans are made up front, so the pointers handed to the nested Readers are not
        // moved by later growth.
        if (e) e->records.resize(j->Size());
        size_t i = 0;
        for (const JsonValue& element : j->Items()) {
            Reader(at_, element, field + Index(i) + ".", e ? &e->records[i] : nullptr).Read(list.at(list.list, i), {});
            ++i;
        }
    }

private:
    [[noreturn]] void Fail(std::string_view name, std::string_view what) const {
        std::string field = Name(name);
        // A complaint about a record as a whole passes an empty name, which leaves only the
        // prefix: "stats[2]." is shown as "stats[2]".
        if (!field.empty() && field.back() == '.') field.pop_back();
        FailField(at_, field, what);
    }
    // `field` is already the full name.
    [[noreturn]] void FailAt(const std::string& field, std::string_view what) const { FailField(at_, field, what); }

    std::string Name(std::string_view name) const { return prefix_ + std::string(name); }
    static std::string Index(size_t i) { return "[" + std::to_string(i) + "]"; }

    // A new entry of the plan for the field just read, or none without a plan.
    FieldPlan::Entry* Plan(std::string_view name) { return plan_ ? &plan_->Add(name) : nullptr; }

    // A bit of the entry's key mask, which tells most names the entry does not give without looking.
    static uint64_t KeyBit(std::string_view name) {
        // An empty name has no first or last character to use below.
        if (name.empty()) return 1;
        // For "id" this is 2 * 7 + 105 * 3 + 100 = 429, and 429 & 63 = 45, so bit 45. Different
        // names can share a bit, so a set bit only means that the key is worth looking up.
        return uint64_t(1) << ((name.size() * 7 + static_cast<unsigned char>(name[0]) * 3 +
                                static_cast<unsigned char>(name.back())) &
                               63);
    }

    const JsonValue* Take(std::string_view name) {
        // The name is noted before the lookup, and even when the entry lacks it, because the
        // search for unknown keys needs the names the listing has, found or not.
        if (seenCount_ < kSeenKept)
            seen_[seenCount_] = name;
        else
            seenMore_.push_back(name);
        // Counts the names in both stores, so whoever walks the array has to cap it at kSeenKept.
        ++seenCount_;
        if (!(keys_ & KeyBit(name))) return nullptr;
        const JsonValue* found = entry_.Find(name);
        if (found) ++found_;
        return found;
    }
    bool Seen(std::string_view name) const {
        const std::string_view* end = seen_ + std::min(seenCount_, kSeenKept);
        return std::find(seen_, end, name) != end ||
               std::find(seenMore_.begin(), seenMore_.end(), name) != seenMore_.end();
    }

    template <class Slot>
    void Resize(std::string_view name, const JsonValue& j, const ListSlot<Slot>& list) {
        if (!j.IsArray()) FailAt(Name(name), "expected a list, got " + Shown(j));
        // A list that refuses the new length is reported with the size it has, as in: expected a
        // list of 3 values, got 4.
        if (!list.resize(list.list, j.Size()))
            FailAt(Name(name), "expected a list of " + std::to_string(list.size(list.list)) + " values, got " +
                                   std::to_string(j.Size()));
    }

    // The field `name`, or element `index` of it; its full name is made only for a message.
    void Value(std::string_view name, const JsonValue& j, const ValueSlot& v, size_t index = kWhole) {
        std::string problem = ReadValue(at_, j, v, onUse());
        if (!problem.empty()) FailAt(index == kWhole ? Name(name) : Name(name) + Index(index), problem);
    }
    // Marks a value that is not a list element; as the largest size_t it cannot be mistaken for a
    // real index.
    static constexpr size_t kWhole = size_t(-1);

    // What a reference names; fails unless it is "#id" of this document.
    const RefTargets::Target& RefTarget(const std::string& field, const JsonValue& j, std::string& id) const {
        // The length test comes before the look at the first character and also refuses a bare
        // "#". "#gate" gives the id "gate", while "gate" is refused.
        if (!j.IsString() || j.String().size() < 2 || j.String()[0] != '#')
            FailAt(field, "expected a reference \"#id\", got " + Shown(j));
        id = j.String().substr(1);
        auto it = at_.refs.ids.find(id);
        if (it == at_.refs.ids.end()) FailAt(field, "no object with id \"" + id + "\" in this document");
        return it->second;
    }

    // Checks a reference; returns the number of the object it names, -1 for none.
    int Ref(const std::string& field, const JsonValue& j, const RefSlot& r) {
        if (j.IsNull()) {
            // Null is the one reference that can be set already while reading. The -1 returned
            // makes building clear the field too, even if the instance had a reference there.
            r.set(r.field, nullptr);
            return -1;
        }
        std::string id;
        const RefTargets::Target& target = RefTarget(field, j, id);
        // Any object with an id satisfies a reference that does not ask for a component.
        if (r.kind != RefSlot::Kind::Component) return target.number;
        // One accepted component is enough. The object's number is returned, not the component, so
        // the slot picks its component again from the built object.
        for (const Component* c : target.components)
            if (r.accepts(*c)) return target.number;
        FailAt(field, "\"#" + id + "\" has no " + std::string(r.typeName));
    }

    // Resolves in a fixed order, since each step needs the one before: the type gives the
    // operation, and the operation gives the kind of argument.
    FieldPlan::Call Call(const std::string& field, const JsonValue& j) {
        if (!j.IsObject()) FailAt(field, "expected a call {target, component, op, arg}, got " + Shown(j));
        static constexpr std::string_view kParts[] = {"target", "component", "op", "arg"};
        // Unknown keys are refused before missing ones, so a misspelled "targt" is reported by
        // that name and not as a missing "target".
        if (std::optional<std::string_view> unknown = FirstUnknownField(j, kParts))
            FailAt(field + "." + std::string(*unknown), "unknown field");
        auto part = [&](const char* key) -> const JsonValue& {
            const JsonValue* found = j.Find(key);
            if (!found) FailAt(field + "." + key, "missing");
            return *found;
        };
        std::string id;
        const RefTargets::Target& target = RefTarget(field + ".target", part("target"), id);
        const JsonValue& typeName = part("component");
        const ComponentType* type = typeName.IsString() ? at_.registry.Find(typeName.String()) : nullptr;
        if (!type) FailAt(field + ".component", "unknown component type " + Shown(typeName));
        const JsonValue& opName = part("op");
        const Operation* op = opName.IsString() ? type->FindOp(opName.String()) : nullptr;
        if (!op) FailAt(field + ".op", type->name + " has no operation " + Shown(opName));
        OpArg arg;
        const JsonValue* a = j.Find("arg");
        // The message keeps an argument left out ("got none") apart from one of the wrong kind,
        // whose value it shows.
        if (!ArgFromJson(a ? *a : JsonValue(), op->arg, arg))
            FailAt(field + ".arg", type->name + "." + op->name + " takes " + std::string(ArgKindName(op->arg)) +
                                       (!a ? std::string(", got none") : ", got " + Shown(*a)));
        // Makes sure the target has a component of the type, by the same test that building uses
        // to pick the one to bind.
        for (const Component* c : target.components)
            if (type->is(*c)) return FieldPlan::Call{target.number, type, op, std::move(arg)};
        FailAt(field + ".target", "\"#" + id + "\" has no " + type->name);
    }

    // Stores the argument as exactly the type of `kind`, because EventList::Add checks the held
    // type without converting: 2 for a Float operation must be kept as a float. For None, `out`
    // keeps the empty state it came with.
    static bool ArgFromJson(const JsonValue& j, ArgKind kind, OpArg& out) {
        switch (kind) {
            case ArgKind::None:
                return j.IsNull();
            case ArgKind::Bool:
                if (!j.IsBool()) return false;
                out = j.Bool();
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
                if (!j.IsString()) return false;
                out = std::string(j.String());
                return true;
        }
        return false;
    }

    // Context and entry are held by reference and must outlive the Reader; `plan_` may be null,
    // and then the read only checks and fills the slots.
    const ReadContext& at_;
    const JsonValue& entry_;
    std::string prefix_;
    FieldPlan* plan_;
    uint64_t keys_ = 0;  // KeyBit of each key the entry gives
    size_t found_ = 0;   // names the listing gave that the entry gives
    // The names the listing gave (its own text, which outlives the read): the
    // first ones here, any more after them.
    static constexpr size_t kSeenKept = 48;
    std::string_view seen_[kSeenKept];
    size_t seenCount_ = 0;
    std::vector<std::string_view> seenMore_;
};

}  // namespace

void ReadFields(const ReadContext& at, const JsonValue& fields, Component& c,
                std::initializer_list<std::string_view> notFields, FieldPlan* plan) {
    // The slot carries the component as void*, made from a Component pointer, so the cast back
    // must name Component and not a derived type. This lets a component and a nested record share
    // one path.
    ReadRecord(at, fields, RecordSlot{&c, [](void* p, FieldVisitor& v) { static_cast<Component*>(p)->Fields(v); }},
               notFields, plan);
}

void ReadRecord(const ReadContext& at, const JsonValue& fields, const RecordSlot& record,
                std::initializer_list<std::string_view> notFields, FieldPlan* plan) {
    // The prefix is empty at the top level, so fields appear in messages under their plain names.
    Reader(at, fields, "", plan).Read(record, notFields);
}

}  // namespace bloom
