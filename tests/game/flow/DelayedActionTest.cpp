/*
 * Checks when a delayed action runs, and when it is dropped. Execute starts the wait on a host
 * behaviour; the tests then step frames, count the runs, and switch off or destroy the host to see
 * the wait end with it.
 */
#include "FlowFixture.h"
#include "game/flow/DelayedAction.h"

using namespace bloom;
using namespace bloom::test;

namespace {

class Host : public Behaviour {
public:
    std::string_view TypeName() const override { return "Host"; }
};

class DelayedActionTest : public FlowTest {
protected:
    Host& host = rt.scene().CreateObject("host").AddComponent<Host>();
    int runs = 0;
    std::function<void()> count = [this] { ++runs; };
};

}  // namespace

TEST_F(DelayedActionTest, ZeroDelayRunsOnTheNextFrameNeverInsideExecute) {
    DelayedAction(count, 0).Execute(host);
    // A negative delay acts like zero. Both actions are temporaries, gone before the frame runs,
    // so a pending run cannot depend on them.
    DelayedAction(count, -1).Execute(host);
    EXPECT_EQ(runs, 0);
    rt.Frame(1.0f / 60);
    EXPECT_EQ(runs, 2);
    rt.Frame(1.0f / 60);
    EXPECT_EQ(runs, 2);  // once each
}

TEST_F(DelayedActionTest, RunsOnTheFirstFrameAtOrAfterTheDelay) {
    // 1.4 s is 84 frames of 1/60 s: not one frame early.
    DelayedAction(count, 1.4f).Execute(host);
    for (int frame = 1; frame < 84; ++frame) rt.Frame(1.0f / 60);
    EXPECT_EQ(runs, 0);
    rt.Frame(1.0f / 60);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedActionTest, EachExecuteWaitsItsOwnFullDelay) {
    const DelayedAction twice(count, 0.5f);
    twice.Execute(host);
    Frames(0.25f);
    // The waits overlap: the first ends at 0.5 s, this one at 0.75 s.
    twice.Execute(host);
    Frames(0.25f);
    EXPECT_EQ(runs, 1);
    Frames(0.25f);
    EXPECT_EQ(runs, 2);
}

TEST_F(DelayedActionTest, EmptyActionJustEnds) {
    DelayedAction({}, 0.1f).Execute(host);
    Frames(0.2f);
    EXPECT_EQ(rt.routines().runningCount(), 0);
}

TEST_F(DelayedActionTest, HostSwitchedOffOrDestroyedDropsTheAction) {
    DelayedAction(count, 0.1f).Execute(host);
    // Switching the host off drops the wait instead of pausing it, so switching it on again brings
    // nothing back.
    host.gameObject().SetActive(false);
    Frames(0.2f);
    host.gameObject().SetActive(true);
    Frames(0.2f);
    EXPECT_EQ(runs, 0);

    DelayedAction(count, 0.1f).Execute(host);
    rt.scene().Destroy(host.gameObject());
    Frames(0.2f);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(rt.routines().runningCount(), 0);
}

TEST_F(DelayedActionTest, AHostThatIsOffRunsNothing) {
    host.gameObject().SetActive(false);
    // Nothing is queued for later while the host is off.
    DelayedAction(count, 0).Execute(host);
    host.gameObject().SetActive(true);
    Frames(0.1f);
    EXPECT_EQ(runs, 0);
}
