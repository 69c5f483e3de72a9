// The in-level progress bar: its first half fills as the woman walks from her
// start to the switch, its second as the hand runs from the runner start to
// the finish. Read from where they are each frame; it changes nothing.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class Image;

class LevelProgress : public Behaviour {
public:
    Image* fill = nullptr;  // filled horizontally from the left

    void LateUpdate() override;
    // 0 at her start, 0.5 at the switch, 1 at the finish; 0 before the level's parts are in place.
    static float Progress();

    std::string_view TypeName() const override { return "LevelProgress"; }
    void Fields(FieldVisitor& v) override;

private:
    float shown_ = 0;  // never goes back: a bouquet knocked off does not undo the road run
};

}  // namespace bloom
