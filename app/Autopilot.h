// Plays the game as a finger would: it reads what lies on the track ahead and
// feeds pointer presses, moves and releases into the runtime's input, never
// moving anything itself. It taps to start, steers the woman towards flowers
// and the right door and around obstacles, steers the hand through loose
// bouquets and converter machines, and taps the next-level button.
// Skill 1 steers well; lower skill reacts late, picks wrong doors and wanders.
#pragma once
#include <array>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ColliderOutline.h"
#include "engine/core/Random.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace bloom {
class BoxCollider;
class Button;
class Camera;
class Collider;
class Component;
class Door;
class Flower;
class GameObject;
class Input;
class MoveRoutine;
class RotateAround;
class StackObjects;
class Gate;
class Scene;
class Transform;
}  // namespace bloom

namespace bloom::app {

class GameSession;

class Autopilot {
public:
    Autopilot(GameSession& session, float skill, uint64_t seed);
    // Called once per frame, before the frame samples its input.
    void Feed(Input& input);

private:
    enum class Steer { None, Woman, Hand };
    // How far along the track an obstacle can reach, whichever way it spins about its own place or slides
    // across: an obstacle outside [lo, hi] never meets anything there.
    struct Reach {
        float lo, hi;
        uint32_t index;  // its place in Track::obstacles
    };
    // An obstacle's collider and how it moves, looked up once: its object's first spinning or
    // sliding behaviour (none: it stands still).
    struct Obstacle {
        ColliderOutline outline;
        const RotateAround* spin;
        const MoveRoutine* slide;
    };
    // A door of a gate and its object's first collider (none: the door cannot be walked into).
    struct DoorWay {
        Door* door;
        ColliderOutline outline;
    };
    // What the track ahead looks like, gathered once per scene load.
    struct Track {
        bool scanned = false;
        std::vector<Obstacle> obstacles;
        std::vector<Reach> reaches;  // one per obstacle, by lo
        float longestReach = 0;      // the most hi - lo of any of them
        std::vector<ColliderOutline> machines;
        std::vector<Flower*> flowers;  // pooled: the same objects all level long
        std::vector<DoorWay> doors;
        std::vector<StackObjects*> bouquets;
    };
    // What a component is to the pilot, as bits of Kind.
    uint8_t KindOf(const Component& c);
    // The object's first collider (GetComponent<Collider>), or none.
    const Collider* FirstCollider(const GameObject& o);
    void Rescan(Scene& scene);
    // The obstacles whose reach meets [fromZ, toZ], by their place in Track::obstacles (into near_).
    void GatherNear(float fromZ, float toZ);
    // The x the steered object should head for, in world units.
    float ChooseTarget(Steer steer, Vec3 at);
    void SteerTowards(Input& input, Camera& camera, Steer steer, const Transform& moved, float targetX, float dt);
    void TapButtons(Input& input, float now);
    void Lift(Input& input);

    // A stretch of x worth `weight` to the steered body (negative: to avoid).
    struct Span {
        float lo, hi, weight;
        bool crossed = false;  // counts for any step across it, not only for ending up inside
    };

    GameSession& session_;
    float skill_;
    Random random_;
    int seenLoad_ = -1;
    Track track_;
    std::vector<std::pair<const Gate*, bool>> doorChoice_;  // gate -> aim at its right door, in the order met
    bool held_ = false;
    Vec2 finger_;
    float nextTapAt_ = 0;
    float nextDecisionAt_ = 0;
    float targetX_ = 0;
    // The xs the steered body may head for, evenly over its range: kSteps of them, in lanes of kLanes so that
    // scoring works on several at a time (the lanes past the last are worked out and never read). Each range
    // has its own, made once.
    static constexpr int kSteps = 29;
    static constexpr size_t kLanes = 32;
    using Lanes = std::array<float, kLanes>;
    static Lanes Spread(float range);
    const Lanes womanXs_, handXs_;
    // Reused between decisions so that steering allocates nothing once warm.
    std::vector<Span> spans_;
    std::vector<uint32_t> near_;
    // KindOf's answers by dynamic type: a level holds thousands of components of a few dozen types, most
    // of them renderers, and every cast that fails walks the type's bases comparing their names. An open
    // table by the type's address, kept at most half full, so that a look-up mostly finds it at once.
    struct KnownKind {
        const std::type_info* type = nullptr;  // none: a free slot
        uint8_t kind = 0;
    };
    std::vector<KnownKind> kinds_ = std::vector<KnownKind>(64);
    size_t kindsKnown_ = 0;
    // Where the look-up for `type` starts in a table of `slots` (a power of two).
    static size_t FirstSlot(const std::type_info* type, size_t slots);
    // KindOf worked out for a type not met before, and kept.
    uint8_t Learn(const Component& c);
    // Puts `known` into the first free slot from its own.
    void Keep(KnownKind known);
    std::vector<uint8_t> componentKinds_;  // KindOf of each component of the object Rescan is at
    std::vector<Button*> buttons_;         // the shown panel's, gathered when a tap is due
};

}  // namespace bloom::app
