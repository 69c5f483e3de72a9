/*
 * Settles a gate once: both choices share isUsed, so the first one reports, plays its sound and
 * runs the subclass's action.
 */
#include "Gate.h"

#include "engine/core/Observe.h"
#include "engine/scene/GameObject.h"
#include "game/flow/GameSounds.h"
#include "game/flow/SoundPlayer.h"

namespace bloom {

void Gate::OnChooseCorrect() {
    if (isUsed) return;
    // Set before the action, so a choice made during it is ignored.
    isUsed = true;
    Observe::Emit("gate", gameObject().name, "good", "");
    SoundPlayer::Play(GameSounds::kDoorRight);
    CorrectAction();
}

void Gate::OnChooseWrong() {
    if (isUsed) return;
    isUsed = true;
    Observe::Emit("gate", gameObject().name, "bad", "");
    SoundPlayer::Play(GameSounds::kDoorWrong);
    WrongAction();
}

}  // namespace bloom
