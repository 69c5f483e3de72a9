/*
 * Fades a steering hint in while the player has control and a touch is held, and out otherwise.
 * Start decides whether the hint applies at all; Update then watches for the first sideways drag,
 * which sets a flag that is never cleared. Fading runs every frame, while the finger moves only
 * when the hint is wanted.
 */
#include "DragHint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/SaveLoadManager.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"

namespace bloom {

namespace {

constexpr float kFade = 0.25f;  // seconds to fade in or out

}  // namespace

void DragHint::Start() {
    done_ = SaveLoadManager::GetLevel() != 0;
    // Kept because Update overwrites this x, and each sweep must be measured from the resting
    // place.
    if (finger) baseX_ = finger->anchoredPosition.x;
    if (group) group->SetAlphaQuietly(0);
}

void DragHint::Update() {
    const TouchHandler* touch = TouchHandler::I;
    const bool steering = touch && touch->IsActive() && PlayerController::I && PlayerController::I->isActive;
    // A drag that moves the finger sideways is what the hint asks for; a tap alone is not.
    if (steering && touch->isDragging && std::abs(touch->dif.x) > 0.001f) done_ = true;
    const bool shown = steering && !done_;
    const float dt = Time::Now().deltaTime;
    if (group) {
        const float step = dt / kFade;
        group->SetAlphaQuietly(std::clamp(group->alpha() + (shown ? step : -step), 0.0f, 1.0f));
    }
    // Returning before the age advances freezes the finger during a fade-out, and the sweep later
    // resumes from there.
    if (!shown) return;
    age_ += dt;
    if (finger && period > 0)
        finger->anchoredPosition.x = baseX_ + sweep * std::sin(2 * std::numbers::pi_v<float> * age_ / period);
}

void DragHint::Fields(FieldVisitor& v) {
    v.Ref("group", group);
    v.Ref("finger", finger);
    v.Field("sweep", sweep);
    v.Field("period", period);
}

}  // namespace bloom
