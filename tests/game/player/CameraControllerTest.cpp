/*
 * Tests the camera through a level: following the woman, gliding to the start view, then gliding
 * to the runner view and riding on the hand. Each glide is sampled shortly before and after its
 * expected end, so both the duration and the moment control passes on are pinned down. The same
 * steps switch the player, the touch input and the hand, which is why the fixture holds all of
 * them.
 */
#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "game/player/CameraController.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"
#include "game/stack/StackController.h"

using namespace bloom;
using namespace bloom::test;

namespace {

// The rig behind and above the woman, with the touch input and the hand in the scene.
class Rig : public ::testing::Test {
protected:
    Rig() {
        rig.transform().SetPosition({1, 6, -8});
        woman.transform().SetPosition({0, 0, 0});
        hand.parentPos = &rt.scene().CreateObject("parentPos").transform();
        hand.parentPos->SetPosition({0, 0, 50});
        touch.Initialize(TouchHandler::TouchTypes::Core, false, false);
    }
    GameObject& Anchor(Vec3 at, Vec3 euler) {
        GameObject& a = rt.scene().CreateObject("anchor");
        a.transform().SetPosition(at);
        a.transform().SetEulerAngles(euler);
        return a;
    }

    // Declared before the Runtime and so destroyed after it: the class-wide flags are reset once
    // the scene is gone.
    FlagGuard flags;
    Runtime rt;
    GameObject& rig = rt.scene().CreateObject("rig");
    CameraController& cam = rig.AddComponent<CameraController>();
    GameObject& woman = rt.scene().CreateObject("woman");
    PlayerController& pc = woman.AddComponent<PlayerController>();
    TouchHandler& touch = rt.scene().CreateObject("touch").AddComponent<TouchHandler>();
    StackController& hand = rt.scene().CreateObject("hand").AddComponent<StackController>();
};

TEST_F(Rig, FollowingCopiesProgressAndOnlyAskedForHeightNeverTheSideways) {
    for (bool setY : {false, true}) {
        SCOPED_TRACE(setY);
        // InitTarget takes the offset from the current positions, so both rounds must begin from
        // the same ones.
        rig.transform().SetPosition({1, 6, -8});
        woman.transform().SetPosition({0, 0, 0});
        cam.InitTarget(woman.transform(), setY);
        ExpectNear(cam.offset, {1, 6, -8});
        woman.transform().SetPosition({3, 2, 20});
        Play(rt, 0.1f);
        // Target plus offset would be (4, 8, 12). x stays at 1, and y becomes 8 only when setY
        // asks for it.
        ExpectNear(rig.transform().position(), {1, setY ? 8.0f : 6.0f, 12});
    }
    cam.target = nullptr;  // the hand clears it at the level end
    woman.transform().SetPosition({0, 0, 40});
    Play(rt, 0.1f);
    EXPECT_EQ(rig.transform().position().z, 12);
}

TEST_F(Rig, StartViewIsReachedIn2_3SecondsAndControlComesHalfASecondLater) {
    GameObject& view = Anchor({0, 8, -12}, {30, 10, 0});
    cam.posStartGirl = &view.transform();
    cam.OnGameStart();
    Play(rt, 1.15f);  // linear: halfway
    ExpectNear(rig.transform().position(), {0.5f, 7, -10}, 0.05f);
    Play(rt, 1.15f);
    ExpectNear(rig.transform().position(), {0, 8, -12});
    EXPECT_NEAR(Quat::Angle(rig.transform().rotation(), view.transform().rotation()), 0, 0.1f);
    // Now at 2.75 s, just before the hand-off at 2.8 s; the next step ends at 2.85 s.
    Play(rt, 0.45f);
    EXPECT_FALSE(cam.isInitialized);
    EXPECT_FALSE(pc.isActive);
    EXPECT_FALSE(GameManager::isRunning);

    Play(rt, 0.1f);
    EXPECT_TRUE(cam.isInitialized);
    EXPECT_EQ(cam.target, &woman.transform());
    EXPECT_FALSE(cam.fixYPos);
    // The offset is measured from the view reached, not from the rig's first place at (1, 6, -8).
    ExpectNear(cam.offset, {0, 8, -12});
    EXPECT_TRUE(pc.isActive);
    EXPECT_EQ(pc.AnimState(), PlayerController::AnimStates::Run);
    EXPECT_TRUE(GameManager::isRunning);
    EXPECT_TRUE(touch.canPlay);
}

TEST_F(Rig, RunnerSwitchGlidesThenHandsControlToTheHandAndRidesOnIt) {
    cam.InitTarget(woman.transform(), false);
    GameObject& runnerView = Anchor({0, 7, 42}, {25, 0, 0});
    touch.isDragging = true;  // a finger held through the hand-over
    cam.OnStackStarted(runnerView.transform());
    EXPECT_FALSE(cam.isInitialized);
    EXPECT_EQ(cam.target, nullptr);

    // The glide lasts 2 s. Until it ends the rig has no parent and input stays off.
    Play(rt, 1.95f);
    EXPECT_FALSE(touch.canPlay);
    EXPECT_FALSE(hand.isActive);
    EXPECT_EQ(rig.transform().parent(), nullptr);

    Play(rt, 0.1f);
    EXPECT_TRUE(touch.canPlay);
    EXPECT_FALSE(touch.isDragging);  // it must be lifted and pressed again
    EXPECT_TRUE(hand.isActive);
    EXPECT_EQ(rig.transform().parent(), hand.parentPos);
    ExpectNear(rig.transform().position(), {0, 7, 42});
    // The anchor stands at z 50, so z 42 in the world is -8 relative to it.
    ExpectNear(rig.transform().localPosition(), {0, 7, -8});

    hand.parentPos->SetPosition({2, 0, 60});  // the view travels with the hand
    ExpectNear(rig.transform().position(), {2, 7, 52});

    cam.SetCameraOffsetForEnd();
    Play(rt, 1.4f);
    ExpectNear(rig.transform().localPosition(), {0, 11, -12});
}

TEST_F(Rig, OffsetGlidesSlowlyToANewValue) {
    cam.InitTarget(woman.transform(), true);
    cam.SetCameraOffsetSlow({0, 2, -3}, 1);
    Play(rt, 1.05f);
    ExpectNear(cam.offset, {0, 2, -3});
    // x stays at 1 although the offset's x is now 0, since following leaves the sideways position
    // alone.
    ExpectNear(rig.transform().position(), {1, 2, -3});
}

}  // namespace
