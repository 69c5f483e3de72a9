#include "Autopilot.h"

#include "GameSession.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace bloom::app {

Autopilot::Autopilot(GameSession& session, float skill, uint64_t seed)
    : session_(session), skill_(skill), random_(seed ^ 0x5eedULL) {}

void Autopilot::Feed(Input& input) {
    // Until steering is taught: tap the middle of the screen now and then, which
    // starts a level and presses whatever button sits there.
    const float now = Time::Now().time;
    if (now < nextTapAt_) return;
    nextTapAt_ = now + 1.0f;
    Screen& s = Screen::Current();
    finger_ = Vec2{s.width * 0.5f, s.height * 0.5f};
    input.PointerDown(finger_);
    input.PointerUp(finger_);
    (void)held_;
    (void)skill_;
    (void)session_;
}

}  // namespace bloom::app
