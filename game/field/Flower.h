// A pooled flower of the field, with a small open and close animation. The
// flower trigger and the weather gates open it; the woman's collector picks it up.
#pragma once
#include <string_view>

#include "PoolObject.h"

namespace bloom {

class Animator;
class GameObject;

class Flower : public PoolObject {
public:
    // Each state has an animator trigger of the same name.
    enum class AnimStates : int { None = 0, Open = 1, Close = 2 };

    Animator* anim = nullptr;
    // Optional looks: the open head, and the brown drooping one a wrong door's flowers show.
    GameObject* head = nullptr;
    GameObject* wiltedHead = nullptr;
    bool isCollected = false;  // from its collection until its next OnSpawn

    AnimStates AnimState() const { return _animState; }

    // State Open.
    void Open();
    // Shows the wilted head until the next spawn (a look only: it is picked like any other).
    void Wilt();
    // State Close.
    void Close();
    // Once per spawn: counts one flower for the woman, then leaves play.
    void Collect();
    // State None, object off.
    void OnDeactivate() override;
    // Not collected, fresh, state None, object on.
    void OnSpawn() override;
    // Waits inactive (OnDeactivate).
    void OnCreated() override;

    std::string_view TypeName() const override { return "Flower"; }
    void Fields(FieldVisitor& v) override;

private:
    // A new state fires its trigger; setting the current state does nothing.
    void SetAnimState(AnimStates s);
    void ShowWilted(bool wilted);

    AnimStates _animState = AnimStates::None;
};

}  // namespace bloom
