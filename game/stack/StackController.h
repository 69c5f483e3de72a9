// The hand of the runner half. It carries the ordered stack of bouquets
// forward while the player steers it sideways, switches between three poses by
// the bouquet it holds, takes the right bouquets off the stack when one hits an
// obstacle, and plays its part of the level end: centring, flying to its
// resting place, and raising a column of money before the level completes.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/Singleton.h"

namespace bloom {

class Animator;
class MechanicsSwitcher;
class Prefab;
class StackObjects;

class StackController : public Singleton<StackController> {
public:
    bool isActive = false;           // the hand runs (from StartRun until OnFinished)
    Transform* parentPos = nullptr;  // carries the hand and the stack; the held bouquet sits on it
    // The stack in order: index 0 is held at the hand, later ones further ahead; new ones join the end.
    std::vector<StackObjects*> lsStacked;
    GameObject* handObj = nullptr;                   // the hand, switched on by StartRun
    GameObject* rigObjs = nullptr;                   // the hand's rig, switched on with it
    const Prefab* prefabMoney = nullptr;             // one piece of the money column
    Animator* animHand = nullptr;                    // booleans named in handAnimKeys
    MechanicsSwitcher* mechanicsSwitcher = nullptr;  // the scene's switch, moved into place by each level
    int totalCount = 0;                              // bouquets in the stack when the level end is reached
    float moneyReached = 0;                          // earning the money column rises to (shown, never credited)
    float levelEndSpeed = 1;                         // factor on the forward speed; 2 once the stack empties at the end
    std::array<std::string, 3> handAnimKeys{"Grab", "Push", "Bottle"};  // pose booleans by pose id
    int currentAnimID = 0;                                              // the pose shown ("Grab" at start)

    // Makes room for a stack of `bouquets` (the most the level can gather) and
    // its money column's pieces, before the first frame, so that the level
    // end makes none. The level calls it once it is built.
    void ReserveFor(int bouquets);
    // Each frame while the level runs and isActive: parentPos forward at stackSpeed * levelEndSpeed.
    void Update() override;
    // Puts parentPos at t's world position.
    void Init(Transform& t);
    // The hand becomes active and is shown with its rig.
    void StartRun();
    // Shows pose id (0 Grab, 1 Push, 2 Bottle); the pose already shown changes nothing.
    void SetAnimation(int id);
    // Takes `so` out of the stack; with isFirst also throws every bouquet after it, from the far end back.
    // A bouquet not in the stack takes no others with it. A running hand that loses its last bouquet before
    // the level end fails the level (GameManager::OnLevelFailed).
    void Drop(StackObjects& so, bool isFirst);
    // The first bouquet reached the finish: steering off, the hand centred, the camera pulled back, pose Grab.
    void OnLevelEnd();
    // The hand met the end: the level stops running ("Finishing" phase), the camera lets go, the hand flies to
    // the level end's resting anchor in 1 s, then 0.5 s later the money column. Without a hand or an anchor the
    // hand stays put and the same timing follows.
    void OnFinished();
    void SetLevelEndSpeed(float f) { levelEndSpeed = f; }

    std::string_view TypeName() const override { return "StackController"; }
    void Fields(FieldVisitor& v) override;

private:
    // Index of `so` in the stack, or -1.
    int GetID(const StackObjects& so) const;
    // Throws the bouquets from startID to the end of the stack.
    void DropNextObjects(int startID);
    // Puts totalCount * 17 + 10 money pieces under the level end's money anchor, the camera and the hand ride
    // on it while it rises after 0.5 s over 0.5..2 s; 0.7 s later the level completes (also without an anchor).
    void StartMoneyAnim();

    bool reachedEnd_ = false;  // OnLevelEnd was called: an empty stack from here on is the end's doing
    // Pieces of the money column made ahead (ReserveFor), inactive, for the stack a level can hold.
    std::vector<GameObject*> moneyPieces_;
};

}  // namespace bloom
