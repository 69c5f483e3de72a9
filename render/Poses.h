// Draw-time poses: how an animator's state and parameters look on screen.
// The renderer adds a pose offset on top of the scene's transforms while it
// draws; it never writes a transform or any other game state. Poses are a
// pure function of the animator (state, time in state, parameters) and the
// game time, so a screenshot at a given time always shows the same pose.
//
// Naming convention for animated models (scene data follows it):
//
// The object with the Animator is the model's root. Below it (at any depth,
// until another Animator starts its own model) these object names are parts:
//
//   "Body"  the trunk: leans, breathes. "Head": nods, looks around.
//   "ArmL", "ArmR", "LegL", "LegR": limbs, swung about their own x axis
//           (forward/back) and z axis (sideways). Put each limb object's
//           origin at the shoulder or hip and hang its mesh below it as a
//           child, so that the swing turns about the joint.
//   "Petals" a flower's head: scaled by opening and closing.
//   "Fingers" (or any name starting with "Finger") and "Thumb": a hand's
//           digits, turned about their own x axis at the knuckle, on top of
//           the rest pose the model gives them: a negative turn curls the
//           tips back over the palm (for a hand pointing along +z whose
//           digits rise along their own +y), a positive one opens them.
//
// What each animator shows:
//
//   Characters (the woman, the end women): the state named by the last
//   trigger. "IdleHappy" bounces and sways, "IdleNormal" breathes and looks
//   around, "Walk" and "Run" swing the limbs with a stride rate from the
//   float "Blend", "SilentWalk" creeps hunched with small steps, "Obstacle"
//   stumbles back with flailing arms, "Jump" hops, "Cheer" waves both arms
//   overhead. The float "Hands" below 0 means she holds flowers: the arms are
//   held forward. The integer "animSt" 1 or 2 plays one of two dances (hip
//   sway with waving arms; bouncing spin with pumping arms) over the state.
//   Flowers: "None" is a closed bud, "Open" grows the flower and spreads the
//   petals, "Close" folds them again; the boolean "bloom" sets the petals
//   turning and pulsing.
//   The hand: the booleans "Push" (digits opened straight, the hand tipped
//   up, palm forward), "Bottle" (digits opened a little round a bottle) and
//   "Grab" (digits curled tighter round the stems), in that priority; none
//   set shows "Grab". The rest pose of the digits is a loose grip.
//
// One-shot states last their clip's length from the animator's clip list,
// else a built-in length (Jump 0.7 s, Obstacle 0.9 s, Open 0.5 s, Close 0.4 s).
#pragma once
#include <array>
#include <string_view>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace bloom {
class Animator;
}

namespace bloom::render {

// The parts a pose moves; Root is the animator's own object.
enum class Part { None, Root, Body, Head, ArmL, ArmR, LegL, LegR, Petals, Fingers, Thumb, Count };

// The part an object of this name plays in its model; None for other names.
Part PartFromName(std::string_view name);

// An offset applied on top of a local transform: position added, rotation
// after the object's own (about its own axes), scale multiplied.
struct PartPose {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
};

class RigPose {
public:
    // The pose `animator` shows at game time `time` (seconds).
    void From(const Animator& animator, float time);
    const PartPose& operator[](Part p) const { return parts_[size_t(p)]; }

private:
    PartPose& at(Part p) { return parts_[size_t(p)]; }
    void Character(const Animator& a, float time);
    void Dance(int style, float time);
    void FlowerHead(const Animator& a, float time);
    void Hand(const Animator& a);
    std::array<PartPose, size_t(Part::Count)> parts_{};
};

}  // namespace bloom::render
