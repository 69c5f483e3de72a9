/*
 * Checks the poses computed for a character, a flower and a hand from an Animator's state and
 * parameters, with no drawing. A test sets triggers, floats, booleans or integers on an animator,
 * may run frames to age its state, then samples a RigPose at a chosen time. Two clocks are
 * therefore in play: the state time, which moves only with frames, and the sample time passed in
 * by the test. Expectations are signs, limits and comparisons of part angles, positions and scales
 * rather than exact poses.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "render/Poses.h"

using namespace bloom;
using namespace bloom::render;

namespace {

// Signed angle in degrees of a pose's turn about one local axis (0 x, 1 y, 2 z).
float Turn(const PartPose& p, int axis) {
    Vec3 e = p.rotation.EulerAngles();
    const float a = axis == 0 ? e.x : axis == 1 ? e.y : e.z;
    // Folds the upper half of the circle to negative so that opposite swings compare by sign: 350
    // becomes -10, while 180 stays 180.
    return a > 180 ? a - 360 : a;
}

// GoogleTest builds a new fixture for each test, so animators never carry over, but those made
// within one test share the runtime and age together.
class Poses : public ::testing::Test {
protected:
    Animator& Make() { return rt.scene().CreateObject("Model").AddComponent<Animator>(); }
    // Lets the animator's state time run.
    void Advance(float seconds) {
        // The small slack stops rounding in the summed steps from adding a frame: 0.05 s gives
        // three frames, 0.2 s gives twelve.
        for (float t = 0; t < seconds - 1e-4f; t += 1 / 60.0f) rt.Frame(1 / 60.0f);
    }
    RigPose At(const Animator& a, float time) {
        RigPose p;
        p.From(a, time);
        return p;
    }
    Runtime rt;
};

}  // namespace

TEST(PoseParts, NamesFollowTheConvention) {
    struct Case {
        const char* name;
        Part part;
    };
    // Matching is case-sensitive, several finger names share one part, and unknown or empty names
    // give None.
    for (const Case& c :
         {Case{"Body", Part::Body}, Case{"Head", Part::Head}, Case{"ArmL", Part::ArmL}, Case{"ArmR", Part::ArmR},
          Case{"LegL", Part::LegL}, Case{"LegR", Part::LegR}, Case{"Petals", Part::Petals}, Case{"Thumb", Part::Thumb},
          Case{"FingerIndex", Part::Fingers}, Case{"Fingers", Part::Fingers}, Case{"Torso", Part::None},
          Case{"legl", Part::None}, Case{"", Part::None}})
        EXPECT_EQ(PartFromName(c.name), c.part) << c.name;
}

TEST_F(Poses, WalkingSwingsTheLegsAndArmsInOpposition) {
    Animator& a = Make();
    a.SetTrigger("Walk");
    a.SetFloat("Blend", 0.4f);
    bool swung = false;
    for (float t = 0; t < 1; t += 0.05f) {
        const RigPose p = At(a, t);
        EXPECT_NEAR(Turn(p[Part::LegL], 0), -Turn(p[Part::LegR], 0), 0.01f);
        // Opposite signs make the product negative; the small allowance covers the moment both
        // pass upright.
        EXPECT_LE(Turn(p[Part::LegL], 0) * Turn(p[Part::ArmL], 0), 0.01f);  // each arm against its leg
        // Without this a motionless rig would pass, since zero angles satisfy both checks above.
        swung |= std::fabs(Turn(p[Part::LegL], 0)) > 15;
    }
    EXPECT_TRUE(swung);
}

TEST_F(Poses, RunningStridesFasterAndWiderThanWalking) {
    Animator& a = Make();
    auto strideRate = [&](const char* state, float blend) {
        a.SetTrigger(state);
        a.SetFloat("Blend", blend);
        // Count the leg's crossings of upright over two seconds.
        int crossings = 0;
        float biggest = 0, last = Turn(At(a, 0)[Part::LegL], 0);
        for (float t = 0.01f; t < 2; t += 0.01f) {
            const float now = Turn(At(a, t)[Part::LegL], 0);
            // Counts a change of side, with exactly zero taken as not positive, so two crossings
            // make one full stride.
            crossings += (now > 0) != (last > 0);
            biggest = std::max(biggest, std::fabs(now));
            last = now;
        }
        return std::pair{crossings, biggest};
    };
    const auto walk = strideRate("Walk", 0.4f);
    const auto run = strideRate("Run", 1.0f);
    const auto slowRun = strideRate("Run", 0.0f);
    EXPECT_GT(run.first, walk.first);
    EXPECT_GT(run.second, walk.second);
    EXPECT_GT(run.first, slowRun.first);  // the stride rate follows "Blend"
}

TEST_F(Poses, EachCharacterStateLooksDifferent) {
    const char* states[] = {"IdleHappy", "IdleNormal", "Walk", "SilentWalk", "Obstacle", "Run", "Jump", "Cheer"};
    std::vector<RigPose> poses;
    for (const char* s : states) {
        // A new animator per state keeps parameters from leaking between states; earlier ones keep
        // ageing, but their poses are already stored.
        Animator& a = Make();
        a.SetTrigger(s);
        a.SetFloat("Blend", 0.4f);
        Advance(0.2f);
        poses.push_back(At(a, 0.3f));
    }
    auto differ = [](const RigPose& x, const RigPose& y) {
        // One part differing by over a degree, or over 0.01 in position or scale, is enough.
        for (int part = int(Part::Root); part < int(Part::Count); ++part) {
            const PartPose &a = x[Part(part)], &b = y[Part(part)];
            if (Quat::Angle(a.rotation, b.rotation) > 1 || Vec3::Distance(a.position, b.position) > 0.01f ||
                Vec3::Distance(a.scale, b.scale) > 0.01f)
                return true;
        }
        return false;
    };
    for (size_t i = 0; i < poses.size(); ++i)
        for (size_t j = i + 1; j < poses.size(); ++j)
            EXPECT_TRUE(differ(poses[i], poses[j])) << states[i] << " and " << states[j];
}

TEST_F(Poses, JumpLiftsHerAndLandsAgain) {
    Animator& a = Make();
    a.SetTrigger("Jump");
    // Sample time stays 0 in both checks, so the height can change only through state time: 0.35
    // s, then 0.85 s.
    Advance(0.35f);
    EXPECT_GT(At(a, 0)[Part::Root].position.y, 0.5f);
    Advance(0.5f);
    EXPECT_NEAR(At(a, 0)[Part::Root].position.y, 0, 0.05f);
}

TEST_F(Poses, HoldingFlowersCarriesTheArmsForward) {
    Animator& a = Make();
    a.SetTrigger("Walk");
    a.SetFloat("Hands", -1);
    EXPECT_LT(Turn(At(a, 0.3f)[Part::ArmL], 0), -40);
    EXPECT_LT(Turn(At(a, 0.3f)[Part::ArmR], 0), -40);
    a.SetFloat("Hands", 1);
    EXPECT_GT(Turn(At(a, 0.0f)[Part::ArmL], 0), -30);
}

TEST_F(Poses, FlowerGrowsOpenAndFoldsShut) {
    Animator& a = Make();
    a.SetTrigger("None");
    const float bud = At(a, 0)[Part::Petals].scale.x;
    a.SetTrigger("Open");
    Advance(0.05f);
    const float opening = At(a, 0)[Part::Petals].scale.x;
    const float rootOpening = At(a, 0)[Part::Root].scale.y;
    Advance(0.6f);
    const float open = At(a, 0)[Part::Petals].scale.x;
    a.SetTrigger("Close");
    Advance(0.5f);
    const float closed = At(a, 0)[Part::Petals].scale.x;
    EXPECT_LT(bud, 0.5f);
    EXPECT_LT(rootOpening, 0.9f);  // it rises from the ground as it opens
    // Allows a dip of up to a tenth below bud size early in the opening.
    EXPECT_GT(opening, bud * 0.9f);
    EXPECT_NEAR(open, 1, 0.01f);
    EXPECT_NEAR(closed, bud, 0.01f);
}

TEST_F(Poses, HandPosesFollowItsBooleans) {
    Animator& a = Make();
    // No boolean is set yet, so this is the default hand; no frames run here, so each change must
    // show at once.
    const float grab = Turn(At(a, 0)[Part::Fingers], 0);
    a.SetBool("Bottle", true);
    const float bottle = Turn(At(a, 0)[Part::Fingers], 0);
    a.SetBool("Push", true);  // wins over "Bottle"
    const RigPose push = At(a, 0);
    EXPECT_LT(grab, 0);  // curled over the palm
    EXPECT_GT(bottle, grab);
    EXPECT_GT(Turn(push[Part::Fingers], 0), bottle);  // straightest
    EXPECT_LT(Turn(push[Part::Root], 0), -30);        // palm tipped up
    // "Bottle" is still true, so clearing "Push" must bring its pose back.
    a.SetBool("Push", false);
    EXPECT_NEAR(Turn(At(a, 0)[Part::Fingers], 0), bottle, 0.01f);
}

TEST_F(Poses, EndWomenDanceOneOfTwoWays) {
    Animator& a = Make();
    a.SetTrigger("IdleNormal");
    a.SetInteger("animSt", 1);
    const RigPose sway = At(a, 0.4f);
    a.SetInteger("animSt", 2);
    const RigPose spin = At(a, 0.4f);
    EXPECT_LT(Turn(sway[Part::ArmL], 2), -60);            // arms up
    // The absolute value accepts a turn either way, as angles past 180 read as negative.
    EXPECT_GT(std::fabs(Turn(spin[Part::Root], 1)), 45);  // turning round
    EXPECT_NEAR(Turn(sway[Part::Root], 1), 0, 0.01f);
}
