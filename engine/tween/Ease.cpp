/*
 * Maps eases to their names and back by a linear search of one constant table, so a name given out
 * for a listed ease reads back as that same ease.
 */
#include "Ease.h"

#include <array>
#include <utility>

namespace bloom {

namespace {

// An ease added to the enum needs its pair here and the count raised: left out, it still
// evaluates, but no name reads as it.
constexpr std::array<std::pair<Ease, std::string_view>, 31> Names{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
    for (auto& [ease, n] : Names)
        if (n == name) return ease;
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    for (auto& [e, n] : Names)
        if (e == ease) return n;
    // Reached for a value without a pair above; the result still reads back, but as Ease::Linear.
    return "Linear";
}

}  // namespace bloom
