// The first level's "hold and drag" hint: a finger sweeping from side to side
// over the track from the moment the player gets control, until the first
// drag that steers her. Later levels never show it.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class CanvasGroup;
class RectTransform;

class DragHint : public Behaviour {
public:
    CanvasGroup* group = nullptr;     // the hint as a whole: faded in and out
    RectTransform* finger = nullptr;  // swept sideways about where it sits
    float sweep = 220;                // half the sweep, its parent's units
    float period = 1.6f;              // seconds for one sweep there and back

    void Start() override;
    void Update() override;
    // Whether the hint is gone for good: the player has dragged (or it is not the first level).
    bool isDone() const { return done_; }

    std::string_view TypeName() const override { return "DragHint"; }
    void Fields(FieldVisitor& v) override;

private:
    bool done_ = false;
    float age_ = 0;   // seconds shown so far
    float baseX_ = 0;
};

}  // namespace bloom
