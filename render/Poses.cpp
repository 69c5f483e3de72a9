/*
 * Turns an animator's state name, state time and parameters, plus the game time, into one offset
 * per model part. From resets the offsets, lets either a dance or the state's own branch pose the
 * figure, then adds the flower and hand offsets on top. These steps share one array and mostly add
 * to what is already there, so a later step builds on the root an earlier one moved. Idles, gaits
 * and dances run on game time, while Obstacle, Jump, Cheer, Open and Close run on the time spent
 * in the state.
 */
#include "Poses.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"

namespace bloom::render {

namespace {

constexpr float kTau = 2 * Mathf::PI;

// A sine from -1 to 1 with hz cycles per second and the phase in radians: hz 0.5 at t = 0.5 gives
// sin(pi / 2) = 1.
float Wave(float hz, float t, float phase = 0) { return std::sin(kTau * hz * t + phase); }
float Clamp01(float v) { return Mathf::Clamp01(v); }
// Goes from 0 at u = 0 to 1 at u = 1 but overshoots on the way: u = 0.5 gives about 1.09. Blending
// with the result needs an unclamped lerp, or the overshoot is lost.
float EaseOutBack(float u) {
    const float c = 1.70158f, v = u - 1;
    return 1 + (c + 1) * v * v * v + c * v * v;
}
float Smooth(float u) {
    u = Clamp01(u);
    return u * u * (3 - 2 * u);
}

// Seconds a one-shot state lasts: its clip's length, else ours.
float Length(const Animator& a, std::string_view state, float fallback) {
    // A clip of length 0 is passed over, so with the positive fallbacks used here the callers
    // never divide by zero.
    for (const AnimatorClip& c : a.clips)
        if (c.state == state && c.length > 0) return c.length;
    return fallback;
}

// Multiplies on the right, so the turn (in degrees) acts about the part's axes as earlier turns
// left them; the order of calls on one part matters.
void Turn(PartPose& p, Vec3 euler) { p.rotation = p.rotation * Quat::Euler(euler); }

}  // namespace

Part PartFromName(std::string_view n) {
    if (n == "Body") return Part::Body;
    if (n == "Head") return Part::Head;
    if (n == "ArmL") return Part::ArmL;
    if (n == "ArmR") return Part::ArmR;
    if (n == "LegL") return Part::LegL;
    if (n == "LegR") return Part::LegR;
    if (n == "Petals") return Part::Petals;
    if (n == "Thumb") return Part::Thumb;
    // Matches "Finger", "Fingers" and "Finger2" alike; substr shortens itself for names under six
    // characters.
    if (n.substr(0, 6) == "Finger") return Part::Fingers;
    return Part::None;
}

void RigPose::From(const Animator& a, float time) {
    // The steps below add and multiply, so a reused pose must start from neutral or the last
    // call's offsets would pile up.
    parts_.fill(PartPose{});
    // A dance replaces the state's pose altogether, including the arms held forward for flowers;
    // other values of animSt fall through to the state.
    if (const int style = a.GetInteger("animSt"); style == 1 || style == 2)
        Dance(style, time);
    else
        Character(a, time);
    // These two run for every animator; offsets for parts a model lacks are simply not looked up.
    FlowerHead(a, time);
    Hand(a);
}

void RigPose::Character(const Animator& a, float time) {
    const std::string& s = a.stateName();
    const float st = a.stateTime();
    const float blend = Mathf::Clamp(a.GetFloat("Blend"), 0.0f, 1.0f);
    PartPose &root = at(Part::Root), &body = at(Part::Body), &head = at(Part::Head);
    PartPose &armL = at(Part::ArmL), &armR = at(Part::ArmR), &legL = at(Part::LegL), &legR = at(Part::LegR);

    // A stride, the whole figure leaning into it from the feet: legs and arms swing in opposition, two bobs per cycle.
    auto gait = [&](float hz, float legs, float arms, float bob, float lean) {
        const float w = Wave(hz, time);
        Turn(legL, {legs * w, 0, 0});
        Turn(legR, {-legs * w, 0, 0});
        Turn(armL, {-arms * w, 0, 0});
        Turn(armR, {arms * w, 0, 0});
        // A quarter-cycle phase makes this a cosine: the body is highest as the legs pass each
        // other (w = 0) and lowest at full stride.
        root.position.y += bob * std::fabs(Wave(hz, time, Mathf::PI * 0.5f));
        Turn(root, {lean, 0, 0});
    };

    bool armsFree = true;  // false while a state poses the arms itself
    if (s == "IdleHappy") {
        root.position.y += 0.04f * std::fabs(Wave(1.1f, time));
        Turn(root, {0, 0, 3 * Wave(0.55f, time)});
        Turn(head, {0, 0, 7 * Wave(0.55f, time, 1)});
        // The left arm takes the negated angle so that both arms mirror each other, each swinging
        // between 5 and 15 degrees.
        Turn(armL, {0, 0, -(10 + 5 * Wave(1.1f, time))});
        Turn(armR, {0, 0, 10 + 5 * Wave(1.1f, time)});
    } else if (s == "IdleNormal") {
        body.scale.y *= 1 + 0.02f * Wave(0.45f, time);
        Turn(head, {0, 10 * Wave(0.2f, time), 0});
        Turn(armL, {3 * Wave(0.45f, time), 0, -4});
        Turn(armR, {3 * Wave(0.45f, time), 0, 4});
    } else if (s == "Walk") {
        gait(1.0f + 2.0f * blend, 26, 22, 0.05f, 3);
    } else if (s == "Run") {
        gait(1.8f + 1.2f * blend, 46, 44, 0.11f, 8);
    } else if (s == "SilentWalk") {
        gait(1.1f, 14, 6, 0.015f, 10);
        root.position.y -= 0.06f;
        Turn(head, {12, 0, 0});
    } else if (s == "Obstacle") {
        const float u = Clamp01(st / Length(a, s, 0.9f));
        const float hit = std::sin(Mathf::PI * u);
        // The lean is zero at both ends and changes sign where 28 * (1 - u) = 8 * u, near u =
        // 0.78: u = 0.5 gives -14 + 4 = -10 degrees, backward.
        Turn(body, {-28 * hit * (1 - u) + 8 * hit * u, 0, 0});
        Turn(root, {0, 0, 9 * Wave(5, st) * (1 - u)});
        root.position.y -= 0.1f * hit;
        Turn(armL, {-20 * hit, 0, -70 * hit});
        Turn(armR, {-20 * hit, 0, 70 * hit});
        Turn(legL, {-15 * hit, 0, 0});
        armsFree = false;
    } else if (s == "Jump") {
        const float u = Clamp01(st / Length(a, s, 0.7f));
        const float air = std::sin(Mathf::PI * u);
        root.position.y += 0.9f * air;
        // A squash on take-off and landing.
        const float squash = 0.12f * std::max(0.0f, 1 - std::min(u, 1 - u) / 0.1f);
        // The squash fades to nothing over the first tenth and returns over the last: u = 0.05
        // gives 0.06, a height of 0.94.
        root.scale.y *= 1 - squash;
        Turn(legL, {-35 * air, 0, 0});
        Turn(legR, {-25 * air, 0, 0});
        Turn(armL, {0, 0, -150 * air});
        Turn(armR, {0, 0, 150 * air});
        armsFree = false;
    } else if (s == "Cheer") {
        const float up = Smooth(st / 0.25f);
        root.position.y += 0.12f * std::fabs(Wave(1.5f, st)) * up;
        Turn(head, {-10 * up, 0, 0});
        Turn(armL, {0, 0, -(150 + 18 * Wave(2, st)) * up});
        // Half a cycle apart from the left arm, so both lean to the same side: at the left's 168
        // degrees the right stands at 132.
        Turn(armR, {0, 0, (150 + 18 * Wave(2, st, Mathf::PI)) * up});
        armsFree = false;
    }

    // Holding her flowers: the arms carry them in front, still swaying a little.
    if (armsFree && a.GetFloat("Hands") < -0.5f) {
        // Assigned rather than turned, which discards the swing the state gave the arms while the
        // legs keep theirs.
        armL.rotation = Quat::Euler(-55 + 4 * Wave(1, time), 0, -8);
        armR.rotation = Quat::Euler(-55 + 4 * Wave(1, time, 1), 0, 8);
    }
}

void RigPose::Dance(int style, float time) {
    PartPose &root = at(Part::Root), &head = at(Part::Head), &body = at(Part::Body);
    PartPose &armL = at(Part::ArmL), &armR = at(Part::ArmR), &legL = at(Part::LegL), &legR = at(Part::LegR);
    if (style == 1) {
        // Hip sway, arms up and waving in turn.
        Turn(root, {0, 0, 10 * Wave(1.2f, time)});
        root.position.x += 0.1f * Wave(1.2f, time);
        Turn(head, {0, 0, -8 * Wave(1.2f, time)});
        Turn(armL, {0, 0, -(120 + 40 * Wave(2.4f, time))});
        Turn(armR, {0, 0, 120 - 40 * Wave(2.4f, time)});
        // The legs inherit the root's 10 degree sway, so turning them back by 6 leaves 4 and keeps
        // them more upright.
        Turn(legL, {0, 0, -6 * Wave(1.2f, time)});
        Turn(legR, {0, 0, -6 * Wave(1.2f, time)});
    } else {
        // Bouncing spin with pumping arms and kicks.
        Turn(root, {0, std::fmod(200 * time, 360.0f), 0});
        root.position.y += 0.15f * std::fabs(Wave(2, time));
        Turn(body, {6 * Wave(4, time), 0, 0});
        Turn(armL, {-90 + 60 * Wave(2, time), 0, -20});
        Turn(armR, {-90 - 60 * Wave(2, time), 0, 20});
        // Each leg takes one half of the wave, so they kick in turn and one rests while the other
        // is raised.
        Turn(legL, {-30 * std::max(0.0f, Wave(2, time)), 0, 0});
        Turn(legR, {-30 * std::max(0.0f, -Wave(2, time)), 0, 0});
    }
}

void RigPose::FlowerHead(const Animator& a, float time) {
    const std::string& s = a.stateName();
    const float st = a.stateTime();
    constexpr float kBud = 0.3f;
    PartPose &root = at(Part::Root), &petals = at(Part::Petals);
    float open = 1;
    if (s == "None") {
        open = kBud;
    } else if (s == "Open") {
        const float k = EaseOutBack(Clamp01(st / Length(a, s, 0.5f)));
        root.scale = root.scale * Mathf::LerpUnclamped(0.2f, 1, k);
        // Unclamped, so the petals open past full size before settling: k = 1.09 gives 0.3 + 0.7 *
        // 1.09, about 1.06.
        open = Mathf::LerpUnclamped(kBud, 1, k);
    } else if (s == "Close") {
        const float u = Clamp01(st / Length(a, s, 0.4f));
        // Squaring u starts the fold slowly: halfway through, the petals are still at 1 - 0.7 *
        // 0.25 = 0.825. They end at the size of the bud.
        open = Mathf::Lerp(1, kBud, u * u);
        Turn(root, {15 * u, 0, 0});
    }
    if (a.GetBool("bloom")) {
        Turn(petals, {0, std::fmod(40 * time, 360.0f), 0});
        open *= 1 + 0.08f * Wave(1.5f, time);
    }
    petals.scale = petals.scale * open;
}

void RigPose::Hand(const Animator& a) {
    PartPose &root = at(Part::Root), &fingers = at(Part::Fingers), &thumb = at(Part::Thumb);
    if (a.GetBool("Push")) {
        Turn(root, {-45, 0, 0});
        Turn(fingers, {60, 0, 0});
        Turn(thumb, {30, 0, 0});
    } else if (a.GetBool("Bottle")) {
        Turn(fingers, {25, 0, 0});
        Turn(thumb, {15, 0, 0});
    } else {
        // "Grab" is never read, because its pose is the fallback. Negative angles curl the digits
        // and positive ones open them.
        Turn(fingers, {-30, 0, 0});
        Turn(thumb, {-20, 0, 0});
    }
}

}  // namespace bloom::render
