#include "FadeGroup.h"

#include <cstdio>

#include "../core/Observe.h"
#include "../scene/GameObject.h"
#include "../tween/Tw.h"
#include "CanvasGroup.h"

namespace bloom {

namespace {

void Report(const CanvasGroup& g, std::string_view what, float alpha) {
    if (!Observe::Enabled()) return;
    char text[32];
    std::snprintf(text, sizeof text, "%g", alpha);
    Observe::Emit("ui.fade", g.gameObject().name, what, text);
}

}  // namespace

Tween FadeGroup(CanvasGroup& group, float to, float duration) {
    // The tween reads its start once, when it starts: that is the start of the
    // fade. It writes exactly `to` when it completes; the value is compared
    // before the group clamps it, so an ease overshooting to 1 does not end early.
    CanvasGroup* g = &group;
    auto get = [g, to] {
        Report(*g, "start", to);
        return g->alpha();
    };
    auto set = [g, to, ended = false](float a) mutable {
        g->SetAlphaQuietly(a);
        if (a == to && !ended) {
            ended = true;
            Report(*g, "end", g->alpha());
        }
    };
    return Tw::To(group.gameObject(), get, set, to, duration);
}

}  // namespace bloom
