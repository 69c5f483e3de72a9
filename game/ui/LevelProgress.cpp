#include "LevelProgress.h"

#include <algorithm>

#include "engine/data/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/flow/MechanicsSwitcher.h"
#include "game/levelend/LevelEnd.h"
#include "game/player/PlayerController.h"
#include "game/stack/StackController.h"

namespace bloom {

namespace {

// How far z has come from `from` towards `to`, 0..1.
float Along(float z, float from, float to) { return to > from ? std::clamp((z - from) / (to - from), 0.0f, 1.0f) : 0; }

}  // namespace

float LevelProgress::Progress() {
    const PlayerController* woman = PlayerController::I;
    const StackController* hand = StackController::I;
    if (!woman || !woman->tr_womanStartPos || !hand || !hand->mechanicsSwitcher || !hand->parentPos) return 0;
    const MechanicsSwitcher& ms = *hand->mechanicsSwitcher;
    const float start = woman->tr_womanStartPos->position().z;
    const float atSwitch = ms.transform().position().z;
    float done = 0.5f * Along(woman->transform().position().z, start, atSwitch);
    // The hand waits far behind the track until the hand-over puts it at the runner start: no progress yet.
    if (ms.startPos && LevelEnd::I)
        done += 0.5f * Along(hand->parentPos->position().z, ms.startPos->position().z,
                             LevelEnd::I->transform().position().z);
    return done;
}

void LevelProgress::LateUpdate() {
    shown_ = std::max(shown_, Progress());
    if (fill) fill->SetFillAmount(shown_);
}

void LevelProgress::Fields(FieldVisitor& v) { v.Ref("fill", fill); }

}  // namespace bloom
