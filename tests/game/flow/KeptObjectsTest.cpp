/*
 * Tests components that outlive scene loads behind a static pointer, and the haptic and time
 * switches they work on. The fixture's loader creates a new vibrator and analytics object on each
 * load, so a second load brings duplicates that have to give way to the first pair. The tests run
 * a frame after a reload or a Destroy before they count objects or expect cleared pointers.
 */
#include "FlowFixture.h"
#include "game/flow/AnalyticsHandler.h"
#include "game/flow/Vibrator.h"

using namespace bloom;
using namespace bloom::test;

namespace {

// Each load of "Game" brings its own copy of both kept objects, as the level scene does.
class KeptObjectsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        rt.SetSceneLoader([](const std::string&) {
            return [](Scene& s) {
                s.CreateObject("vibrator").AddComponent<Vibrator>();
                s.CreateObject("analytics").AddComponent<AnalyticsHandler>();
            };
        });
    }
    // Adds up the name comparisons as 0 or 1, so the result is the number of objects in the
    // current scene with exactly this name.
    int Count(std::string_view name) {
        int n = 0;
        for (auto& o : rt.scene().objects()) n += o->name == name;
        return n;
    }
};

}  // namespace

TEST_F(KeptObjectsTest, FirstCopiesStayAcrossLoadsAndLaterCopiesRemoveThemselves) {
    rt.LoadScene("Game");
    // Remembered after the first load, so the loop compares identity: a newer copy taking over the
    // pointer would be non-null and still fail.
    Vibrator* vibrator = Vibrator::I;
    AnalyticsHandler* analytics = AnalyticsHandler::instance;
    ASSERT_NE(vibrator, nullptr);
    ASSERT_NE(analytics, nullptr);
    for (int load = 0; load < 2; ++load) {
        rt.LoadScene("Game");
        rt.Frame(1.0f / 60);
        EXPECT_EQ(Vibrator::I, vibrator);
        EXPECT_EQ(AnalyticsHandler::instance, analytics);
        EXPECT_EQ(Count("vibrator"), 1);
        EXPECT_EQ(Count("analytics"), 1);
    }
}

TEST_F(KeptObjectsTest, KeptInstancesAreGivenUpWhenTheirObjectsGo) {
    rt.LoadScene("Game");
    rt.scene().Destroy(Vibrator::I->gameObject());
    rt.scene().Destroy(AnalyticsHandler::instance->gameObject());
    // The pointers are read after a frame, so the check holds whether Destroy acts at once or at
    // the frame's end.
    rt.Frame(1.0f / 60);
    EXPECT_EQ(Vibrator::I, nullptr);
    EXPECT_EQ(AnalyticsHandler::instance, nullptr);
    // The next scene's copies take over.
    rt.LoadScene("Game");
    EXPECT_NE(Vibrator::I, nullptr);
    EXPECT_NE(AnalyticsHandler::instance, nullptr);
}

TEST_F(KeptObjectsTest, TheFirstVibratorAppliesTheSavedSettingOnlyOnce) {
    rt.store().SetInt("vibrator", 0);
    rt.LoadScene("Game");
    // No frame has run yet, so the saved 0 must take effect during the load itself.
    EXPECT_FALSE(rt.haptics().enabled());
    // A later copy does not apply the setting again: the kept switch is left as it is.
    rt.haptics().SetEnabled(true);
    rt.LoadScene("Game");
    EXPECT_TRUE(rt.haptics().enabled());
}

TEST_F(FlowTest, HapticPlaysOnePulseOnlyWhereSupportedAndSwitchedOn) {
    Vibrator::Haptic(HapticPulse::Light);
    Vibrator::Haptic(HapticPulse::Medium);
    Vibrator::Haptic(HapticPulse::Medium);
    EXPECT_EQ(haptics().lightCount(), 1);
    EXPECT_EQ(haptics().mediumCount(), 2);

    Vibrator::EnableVibration(false);
    Vibrator::Haptic(HapticPulse::Light);
    EXPECT_EQ(haptics().lightCount(), 1);

    // The new output counts from zero, so the two medium pulses above do not show here.
    rt.SetHaptics(std::make_unique<RecordingHaptics>(false));
    Watcher watcher({"haptic"});
    Vibrator::Haptic(HapticPulse::Medium);
    EXPECT_EQ(haptics().mediumCount(), 0);
    EXPECT_TRUE(watcher.seen.empty());
}

TEST_F(FlowTest, GameShownRunsScaledTimeAndHiddenPausesIt) {
    auto& handler = rt.scene().CreateObject("analytics").AddComponent<AnalyticsHandler>();
    handler.OnGameShown(false);
    rt.Frame(0.5f);
    EXPECT_EQ(rt.time().time, 0.0f);
    handler.OnGameShown(true);
    // The hidden half second is not made up later: after two frames of 0.5 the scaled time is 0.5,
    // not 1.
    rt.Frame(0.5f);
    EXPECT_FLOAT_EQ(rt.time().time, 0.5f);
}
