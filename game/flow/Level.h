// The root of a level template. Each level decides where its walking half ends
// by moving the scene's mechanics switch to its own anchor.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class Level : public Behaviour {
public:
    Transform* tr_mechanicSwitcherPos = nullptr;  // where this level's switch stands

    // Before the first frame: moves the hand's mechanics switch to
    // tr_mechanicSwitcherPos, and makes the room the level's play needs (the
    // stack, the money column, flights, waits, contacts, interface lists) from
    // what the scene holds now, so that playing it through allocates nothing.
    void Start() override;

    std::string_view TypeName() const override { return "Level"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
