// A tag-to-event table on a solid collider: a collision with an object of a
// listed tag raises that tag's designer-bound event.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/EventList.h"
#include "engine/scene/Behaviour.h"

namespace bloom {

class MCollisionHandler : public Behaviour {
public:
    struct CollisionRules {
        std::string _tag;  // the other collider's tag
        EventList evt;     // raised on a collision with it

        void Fields(FieldVisitor& v);
    };

    // Tag to the event of its rule; filled from rules before the first frame.
    std::unordered_map<std::string, EventList*> dicEvts;
    std::vector<CollisionRules> rules;

    // Fills dicEvts from rules, in array order.
    void Start() override;
    // Raises the event listed for the other collider's tag; an unlisted tag does nothing.
    void OnCollisionEnter(Collider& other) override;

    std::string_view TypeName() const override { return "MCollisionHandler"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
