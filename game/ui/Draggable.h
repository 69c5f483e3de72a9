// A marker a designer may put on an object; it does nothing.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class Draggable : public Behaviour {
public:
    std::string_view TypeName() const override { return "Draggable"; }
};

}  // namespace bloom
