// The woman of the walking half. Once the player has control she walks forward
// by herself while the touch input shifts her sideways. Her flower count drives
// the fill bar, her rank ("Noob" to "Legend") with its decorations, skirt and
// hand flowers; obstacles cost her flowers. At the hand-over she walks to the
// switch and sends bouquets, as many as her rank gives, flying onto the hand.
#pragma once
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/flow/Singleton.h"

namespace bloom {

class Animator;
class Image;
class MeshRenderer;
class ParticleSystem;
class PopLabel;
class Text;

class PlayerController : public Singleton<PlayerController> {
public:
    // Animation states; each has an animator trigger of the same name, and "Blend" = value * 0.2.
    enum class AnimStates : int { IdleHappy = 0, IdleNormal = 1, Walk = 2, SilentWalk = 3, Obstacle = 4, Run = 5 };

    // Rank r (1..5) spans counts [reqCountForLevelUp[r-1], reqCountForLevelUp[r]); entry 5 only tops the bar.
    static constexpr std::array<int, 6> reqCountForLevelUp{0, 50, 110, 180, 260, 350};
    // Name of rank r; entry 0 is never shown.
    static constexpr std::array<std::string_view, 6> levelName{"NULL", "Noob", "Rookie", "Normal", "Pro", "Legend"};
    // Her two cheer triggers.
    static constexpr std::array<std::string_view, 2> goodAnimState{"Jump", "Cheer"};

    GameObject* canvasFillbar = nullptr;      // fill bar and rank label, shown when she gets control
    Image* imgFillbar = nullptr;              // fill amount = progress within the current rank
    Text* txtLevelName = nullptr;             // the rank's name
    ParticleSystem* psHearts = nullptr;       // played at each rank up
    std::vector<GameObject*> levelUpFlowers;  // rank decorations: at rank r the first r - 1 are shown
    MeshRenderer* smr_skirt = nullptr;        // the skirt (ranks 2 and up)
    GameObject* go_legUp = nullptr;           // legs worn with the skirt
    GameObject* go_legDown = nullptr;         // legs worn with the jeans
    GameObject* go_jean = nullptr;            // the jeans (rank 1)
    std::vector<GameObject*> flowersOnHand;   // flowers shown in her hands
    Transform* tr_womanStartPos = nullptr;    // where she stands when the level starts
    Animator* anim = nullptr;                 // her animator; its object is her visible model
    ParticleSystem* psFlowers = nullptr;      // played on some collections
    PopLabel* popLabel = nullptr;             // "+1" for a flower picked, a red "-N" for the flowers a hit cost
    ParticleSystem* psLost = nullptr;         // the flowers a hit cost, flying off
    bool isActive = false;                    // she walks forward by herself (with GameManager::isRunning)
    int level = 1;                            // her rank, 1..5

    // The current animation state.
    AnimStates AnimState() const { return _animState; }
    // The flowers she carries now.
    int CollectedFlowerCount() const { return _collectedFlowerCount; }
    // A new state fires its trigger and sets "Blend"; setting the current state does nothing.
    void SetAnimState(AnimStates s);

    // Each frame while the level runs and isActive: forward along world z at Configs::Player::speed.
    void Update() override;
    // Walks to tr_womanStartPos (2 s), then idles facing forward.
    void OnGameStarted();
    // Runs: state Run, isActive on, the fill bar shown, count back to 0.
    void StartRunner();
    // Turns to `pos` in 0.5 s, then walks there in `duration` seconds (linear), calling onUpdate after each
    // step and onCompleted at the end; either may be empty.
    void MoveTo(Transform& pos, float duration, std::function<void()> onCompleted, std::function<void()> onUpdate);
    // One more flower (30 in 100 play the flower particles first).
    void OnCollectFlower();
    // `count` flowers fewer.
    void OnDropFlower(int count);
    // A medium pulse, 20 flowers fewer (shown flying off, their number floating up), state Obstacle.
    void OnObstacleEnter();
    // Restarts psFlowers from its beginning.
    void PlayFlowerParticles();
    // Fires cheer trigger goodAnimState[id]; a negative id picks one at random.
    void OnGoodAreaEntered(int id);
    // Starts the hand-over on her own object: ThrownAt(level) bouquets fly onto the hand 0.3 s apart,
    // then after 1.4 s the camera moves to camStartPos.
    void SendFlowersToStack(Transform& camStartPos);
    // Readies the hand-over routine's memory before play (routine frames are kept for reuse once freed).
    void ReserveHandOver();
    // Bouquets thrown at the hand-over by rank r, and by the top rank.
    static int ThrownAt(int rank) { return rank * 3 + 2; }
    static int MostThrown() { return ThrownAt(int(reqCountForLevelUp.size()) - 1); }

    std::string_view TypeName() const override { return "PlayerController"; }
    void Fields(FieldVisitor& v) override;

private:
    // The flower count, 0..5000; setting it moves the rank at most one step, the bar, "Hands" and the hand flowers.
    void SetCollectedFlowerCount(int v);
    // Rank 1 wears jeans, ranks 2 and above the skirt.
    void ShowSkirt(bool isShow);
    // Hearts, "Jump", a spin and a hop of the model, the rank's decorations and, at rank 2, the skirt.
    void PlayLevelUp();
    // The hand-over routine behind SendFlowersToStack.
    Routine SendFlowers(Transform* camStartPos);

    // The walk MoveTo starts once she has turned to its anchor.
    struct Walk {
        Transform* to = nullptr;
        float duration = 0;
        std::function<void()> onCompleted, onUpdate;
    };
    Walk _walk;
    AnimStates _animState = AnimStates::IdleHappy;
    int _collectedFlowerCount = 0;
    float _lastPickTime = -1;  // game time of the last flower picked; negative before the first
    int _pickStreak = 0;       // picks in the current quick run, after its first
};

}  // namespace bloom
