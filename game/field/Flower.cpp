/*
 * Takes a pooled flower through its life: created inactive, spawned fresh, opened or closed
 * through animator triggers, and switched off again when collected. State changes go through
 * SetAnimState, so a trigger fires only on a real change.
 */
#include "Flower.h"

#include "engine/anim/Animator.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerController.h"

namespace bloom {

namespace {
// Indexed by the enum's number, so the names must keep its order.
const std::string& TriggerOf(Flower::AnimStates s) {
    static const std::string names[] = {"None", "Open", "Close"};
    return names[int(s)];
}
}  // namespace

void Flower::Open() { SetAnimState(AnimStates::Open); }

void Flower::Wilt() { ShowWilted(true); }

void Flower::ShowWilted(bool wilted) {
    // Without a wilted head the normal one is left alone, so wilting can't leave the flower
    // headless.
    if (!wiltedHead) return;
    if (head) head->SetActive(!wilted);
    wiltedHead->SetActive(wilted);
}

void Flower::Close() { SetAnimState(AnimStates::Close); }

void Flower::Collect() {
    if (isCollected) return;
    // Set before counting, so another contact in the same spawn adds nothing.
    isCollected = true;
    if (PlayerController::I) PlayerController::I->OnCollectFlower();
    OnDeactivate();
}

void Flower::OnDeactivate() {
    SetAnimState(AnimStates::None);
    gameObject().SetActive(false);
}

void Flower::OnSpawn() {
    isCollected = false;
    ShowWilted(false);
    // Fires no trigger after OnDeactivate, which already left the state at None.
    SetAnimState(AnimStates::None);
    gameObject().SetActive(true);
}

void Flower::OnCreated() { OnDeactivate(); }

void Flower::SetAnimState(AnimStates s) {
    if (s == _animState) return;
    _animState = s;
    if (anim) anim->SetTrigger(TriggerOf(s));
}

void Flower::Fields(FieldVisitor& v) {
    v.Ref("anim", anim);
    v.Ref("head", head);
    v.Ref("wiltedHead", wiltedHead);
}

}  // namespace bloom
