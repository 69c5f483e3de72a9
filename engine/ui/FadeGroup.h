// Fading a group's alpha with a tween, the way panels are shown and hidden.
#pragma once
#include "../tween/Tween.h"

namespace bloom {

class CanvasGroup;

// Tweens the group's alpha from its value when the fade starts (after any
// delay set on the handle) to `to` over `duration` seconds, with the default
// ease unless one is set on the handle. The tween belongs to the group's
// object and dies with it. Reports "ui.fade" once when it starts (name
// "start", the target alpha) and once when the alpha first lands on `to`
// ("end", at completion, or at once when it starts there); the steps between
// are not reported. The handle's update and completion callbacks stay free
// for the caller.
Tween FadeGroup(CanvasGroup& group, float to, float duration);

}  // namespace bloom
