// A short number that pops up over something and floats away: "+1" over the
// woman for a flower picked, a red "-20" for the flowers an obstacle cost her.
// Each Show starts it again from its base; it rises `rise` units over
// `duration` seconds, fading out over its second half, then hides itself.
#pragma once
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace bloom {

class Text;

class PopLabel : public Behaviour {
public:
    Text* txt = nullptr;    // the label shown; its rectangle's anchored position is moved
    float rise = 120;       // units of its parent it floats up
    float duration = 0.6f;  // seconds it shows

    // Shows `text` in `color` at `scale` times its size, from its base position.
    void Show(std::string_view text, Color color, float scale = 1.0f);
    // Hidden until the first Show.
    void Start() override;
    // Floats and fades while shown.
    void Update() override;

    std::string_view TypeName() const override { return "PopLabel"; }
    void Fields(FieldVisitor& v) override;

private:
    float age_ = -1;  // seconds since the last Show; negative while hidden
    float baseY_ = 0;
    bool hasBase_ = false;
    Color color_;
};

}  // namespace bloom
