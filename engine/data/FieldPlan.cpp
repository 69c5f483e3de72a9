/*
 * Writes planned values into a component or record by walking its field listing with an Applier,
 * which matches each listed name to a plan entry and fills the slot from it. Values are not
 * checked again: their types, counts and object numbers must be those the reader stored for the
 * same listing. A nested record carries its own plan and gets its own Applier over the same
 * objects.
 */
#include "FieldPlan.h"

#include <type_traits>

#include "EventList.h"

namespace bloom {

namespace {

// The slot's pointer type picks the alternative: a float* slot takes std::get<float>, which throws
// if the plan holds another type.
void SetValue(const ValueSlot& slot, const PlannedValue& value) {
    std::visit([&](auto* field) { *field = std::get<std::remove_pointer_t<decltype(field)>>(value); }, slot);
}

// Visits a listing and sets each field the plan has, found by name in the
// listing's order (the order the reader planned them in).
class Applier final : public FieldVisitor {
public:
    Applier(const FieldPlan& plan, std::span<GameObject* const> objects)
        : entries_(plan.entries()), objects_(objects) {}

protected:
    void OnValue(std::string_view name, const ValueSlot& v) override {
        if (const FieldPlan::Entry* e = Take(name)) SetValue(v, e->values[0]);
    }
    void OnValues(std::string_view name, const ListSlot<ValueSlot>& list) override {
        const FieldPlan::Entry* e = Take(name);
        if (!e) return;
        // A list without assign is filled element by element below, from values the reader stores
        // in either case.
        if (e->readList && list.assign) {
            list.assign(list.list, e->readList);
            return;
        }
        list.resize(list.list, e->values.size());
        for (size_t i = 0; i < e->values.size(); ++i) SetValue(list.at(list.list, i), e->values[i]);
    }
    void OnRef(std::string_view name, const RefSlot& r) override {
        if (const FieldPlan::Entry* e = Take(name)) r.set(r.field, Object(e->refs[0]));
    }
    void OnRefs(std::string_view name, const ListSlot<RefSlot>& list) override {
        const FieldPlan::Entry* e = Take(name);
        if (!e) return;
        list.resize(list.list, e->refs.size());
        for (size_t i = 0; i < e->refs.size(); ++i) {
            RefSlot r = list.at(list.list, i);
            r.set(r.field, Object(e->refs[i]));
        }
    }
    void OnEnum(std::string_view name, const EnumSlot& s) override {
        if (const FieldPlan::Entry* e = Take(name)) s.set(s.field, e->enumValue);
    }
    void OnEvents(std::string_view name, EventList& events) override {
        const FieldPlan::Entry* e = Take(name);
        if (!e) return;
        // The planned calls replace what the instance already had; without this they would be
        // added after it.
        events.Clear();
        for (const FieldPlan::Call& call : e->calls)
            for (auto& c : Object(call.target)->components())
                if (call.type->is(*c)) {
                    // Only the first component of the type is bound, so an object with two of them
                    // still gets one call.
                    events.Add(*c, *call.op, call.arg);
                    break;
                }
    }
    void OnRecord(std::string_view name, const RecordSlot& r) override {
        if (const FieldPlan::Entry* e = Take(name)) e->records[0].Apply(r, objects_);
    }
    void OnRecords(std::string_view name, const ListSlot<RecordSlot>& list) override {
        const FieldPlan::Entry* e = Take(name);
        if (!e) return;
        list.resize(list.list, e->records.size());
        for (size_t i = 0; i < e->records.size(); ++i) e->records[i].Apply(list.at(list.list, i), objects_);
    }

private:
    const FieldPlan::Entry* Take(std::string_view name) {
        if (next_ < entries_.size()) {
            const FieldPlan::Entry& e = entries_[next_];
            // Same address and length mean the same text, which spares comparing characters. The
            // cursor moves only on a match: with a plan of a, c and a listing of a, b, c, the b
            // finds nothing and c is still next.
            if ((e.listed == name.data() && e.name.size() == name.size()) || e.name == name) return &entries_[next_++];
        }
        // A listing that names its fields in another order than when planned still gets them.
        for (const FieldPlan::Entry& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    // A negative number stands for a reference written as null and clears the field.
    GameObject* Object(int id) const { return id < 0 ? nullptr : objects_[size_t(id)]; }

    const std::vector<FieldPlan::Entry>& entries_;
    std::span<GameObject* const> objects_;
    size_t next_ = 0;
};

}  // namespace

PlannedValue ValueOf(const ValueSlot& slot) {
    return std::visit([](auto* field) { return PlannedValue(*field); }, slot);
}

// The name is copied, while `listed` keeps the listing's own pointer for comparing addresses. The
// returned reference holds only until an Add outgrows the reserved room.
FieldPlan::Entry& FieldPlan::Add(std::string_view name) {
    Entry& e = entries_.emplace_back();
    e.name = name;
    e.listed = name.data();
    return e;
}

void FieldPlan::Apply(Component& c, std::span<GameObject* const> objects) const {
    if (entries_.empty()) return;
    Applier applier(*this, objects);
    c.Fields(applier);
}

void FieldPlan::Apply(const RecordSlot& record, std::span<GameObject* const> objects) const {
    Applier applier(*this, objects);
    record.Visit(applier);
}

}  // namespace bloom
