// A marker art set-ups may carry; it does nothing.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class ArtUtil : public Behaviour {
public:
    std::string_view TypeName() const override { return "ArtUtil"; }
};

}  // namespace bloom
