// Easing curves for tweens: pure functions from the time fraction of a tween
// to the fraction of its change, and their names as scene data spells them.
#pragma once
#include <optional>
#include <string_view>

namespace bloom {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction for time fraction t. t is clamped to 0..1; 0 gives exactly
// 0 and 1 exactly 1. Back and elastic curves leave 0..1 in between.
float Evaluate(Ease ease, float t);

// The ease called `name` ("OutQuad", "Linear", …, case-sensitive), or none.
std::optional<Ease> EaseFromName(std::string_view name);
// The name of an ease, as EaseFromName reads it.
std::string_view EaseName(Ease ease);

}  // namespace bloom
