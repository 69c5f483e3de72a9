/*
 * Checks that pointer and key events fed into an Input show up in the frame whose Sample call
 * picks them up, and that a recorded session plays back the same. PlaySession drives an Input
 * through six frames and turns each into text with Snapshot, so live and replayed sessions are
 * compared against one table, kSessionFrames. Other tests run a whole Runtime to check the order
 * of steps in a frame, or feed damaged text to the parser to check its error messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Runtime.h"
#include "engine/platform/MemoryKeyValueStore.h"

using namespace bloom;
using bloom::test::TempFolder;
using bloom::test::WriteText;

namespace {

// One frame's snapshot as text: d(own) u(p) h(eld), the position, and Space.
std::string Snapshot(const Input& in) {
    // The down and up edges are separate from the held state, so a tap within one frame reads
    // "du-": pressed and released in it, but no longer held.
    std::string s;
    s += in.GetPointerDown() ? 'd' : '-';
    s += in.GetPointerUp() ? 'u' : '-';
    s += in.GetPointer() ? 'h' : '-';
    // The casts drop the fraction, so the text shows whole pixels only.
    s += " " + std::to_string(int(in.pointerPosition().x)) + "," + std::to_string(int(in.pointerPosition().y));
    s += in.GetKeyDown(Key::Space) ? " D" : " -";
    s += in.GetKeyUp(Key::Space) ? "U" : "-";
    s += in.GetKey(Key::Space) ? "H" : "-";
    return s;
}

// Feeds a short session: press, drag, release, a tap between two frames, a key.
std::vector<std::string> PlaySession(Input& in) {
    std::vector<std::string> frames;
    auto frame = [&] {
        // Events given since the last call become one frame in Sample, so the snapshot must come
        // after it.
        in.Sample();
        frames.push_back(Snapshot(in));
    };
    in.PointerDown({10, 20});
    frame();
    in.PointerMove({15, 20});
    in.KeyDown(Key::Space);
    frame();
    // Move and release fall into one frame, and the later position wins: 31,22 rather than 30,21.
    in.PointerMove({30.25f, 21.5f});
    in.PointerUp({31, 22});
    frame();
    // With no new events the up edge clears, while the position and the held key stay.
    frame();
    in.PointerDown({5, 6});
    in.PointerUp({7, 8});
    in.KeyUp(Key::Space);
    frame();
    frame();
    return frames;
}

// One entry for each frame() call in PlaySession, in order. If the session changes, the matching
// entry must change too, and so may the frame numbers 1, 5 and 6 that the recording test expects.
const std::vector<std::string> kSessionFrames = {
    "d-h 10,20 ---", "--h 15,20 D-H", "-u- 31,22 --H", "--- 31,22 --H", "du- 7,8 -U-", "--- 7,8 ---",
};

// Reads the runtime's input the way game code does: through the scene service, in Update.
struct PointerWatcher : Behaviour {
    // Points to the test's own vector, so the frame numbers can be read after the frames have run.
    std::vector<long>* pressedFrames;
    explicit PointerWatcher(std::vector<long>& out) : pressedFrames(&out) {}
    std::string_view TypeName() const override { return "PointerWatcher"; }
    void Update() override {
        if (scene().Service<Input>()->GetPointerDown()) pressedFrames->push_back(Time::Now().frameCount);
    }
};

}  // namespace

TEST(Input, PressesAndReleasesAreSeenInTheFrameThatSamplesThem) {
    Input in;
    EXPECT_EQ(PlaySession(in), kSessionFrames);
}

TEST(Input, RuntimeSamplesFirstAndServesItsPlatformServices) {
    Runtime rt;
    std::vector<long> pressed;
    rt.scene().CreateObject("watcher").AddComponent<PointerWatcher>(pressed);
    // Frame 1 passes without a press, so the press given next belongs to frame 2.
    rt.Frame(1 / 60.f);
    rt.input().PointerDown({1, 1});
    rt.Frame(1 / 60.f);
    // The callback presses during frame 4 itself. The watcher sees that press in frame 4 only if
    // the callback runs before the input is sampled, and sampling comes before Update.
    rt.SetInputCallback([&] {
        if (Time::Now().frameCount == 4) rt.input().PointerDown({2, 2});
    });
    rt.input().PointerUp({1, 1});
    rt.Frame(1 / 60.f);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(pressed, (std::vector<long>{2, 4}));

    Scene& scene = rt.scene();
    EXPECT_EQ(scene.Service<Input>(), &rt.input());
    EXPECT_EQ(scene.Service<KeyValueStore>(), &rt.store());
    EXPECT_EQ(scene.Service<Haptics>(), &rt.haptics());
    EXPECT_EQ(scene.Service<Analytics>(), &rt.analytics());
    auto replacement = std::make_unique<MemoryKeyValueStore>();
    // Ownership moves to the runtime in the next line, so the address is kept here to compare with
    // what the scene then hands out.
    KeyValueStore* raw = replacement.get();
    rt.SetStore(std::move(replacement));
    EXPECT_EQ(scene.Service<KeyValueStore>(), raw);
}

TEST(InputRecording, RecordedSessionSavesLoadsAndReplaysFrameForFrame) {
    InputRecording recording;
    Input live;
    live.Sample();  // frames before the recording starts don't shift it
    live.RecordTo(&recording);
    ASSERT_EQ(PlaySession(live), kSessionFrames);
    // Recorded frames count from 1 after RecordTo. The tap and the key release come before the
    // fifth sample, so the last event carries 5.
    EXPECT_EQ(recording.events().front().frame, 1);
    EXPECT_EQ(recording.events().back().frame, 5);
    // The sixth frame has no events, so the length can't be read from the event list and is set
    // separately.
    recording.SetFrames(live.recordedFrames());
    EXPECT_EQ(recording.frames(), 6);
    RunStart& start = recording.start();
    // Above the largest signed 64-bit number, 9223372036854775807, so the seed has to be written
    // and read as unsigned.
    start.seed = 18446744073709551557ull;
    start.content = "0123456789abcdef";
    start.level = 3;
    start.saved = {{"coins", 150}, {"levels", 2}, {"priozes_1", 1}};
    start.screenWidth = 600;
    start.screenHeight = 800;
    start.culture = "de_DE";
    start.haptics = false;

    TempFolder folder;
    std::string error;
    ASSERT_TRUE(recording.Save(folder / "run.input", error)) << error;
    // The last argument names the content the run is to be played on. It has to match
    // start.content, or loading fails.
    auto loaded = InputRecording::Load(folder / "run.input", error, "0123456789abcdef");
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->events(), recording.events());
    EXPECT_EQ(loaded->start(), recording.start());
    EXPECT_EQ(loaded->frames(), 6);

    Input replayed;
    // Replay is given a pointer into loaded, so loaded has to stay alive while replayed is
    // sampled.
    replayed.Replay(&*loaded);
    std::vector<std::string> frames;
    for (size_t i = 0; i < kSessionFrames.size(); ++i) {
        // The end comes from the frame count and not from the last event: it is still false before
        // the quiet sixth sample and true after it.
        EXPECT_FALSE(replayed.replayEnded()) << i;
        replayed.Sample();
        frames.push_back(Snapshot(replayed));
    }
    EXPECT_EQ(frames, kSessionFrames);
    EXPECT_TRUE(replayed.replayEnded());
}

TEST(InputRecording, AReplayRunsEachFrameForTheLengthItWasRecordedWith) {
    // A window's frames vary in length; a replay on a fixed-step host must still run them as they were.
    const std::vector<float> lengths{1 / 60.0f, 1 / 60.0f, 0.031f, 0.05f, 1 / 60.0f, 0.0123f};
    InputRecording recording;
    std::vector<float> clock;
    {
        // The recording outlives this runtime, but recordedFrames has to be read while the runtime
        // still exists.
        Runtime rt;
        rt.input().RecordTo(&recording);
        for (float dt : lengths) {
            rt.Frame(dt);
            clock.push_back(Time::Now().time);
        }
        recording.SetFrames(rt.input().recordedFrames());
    }
    // Only the changes are kept: frame 2 repeats the length before it.
    EXPECT_EQ(std::count_if(recording.events().begin(), recording.events().end(),
                            [](const InputEvent& e) { return e.kind == InputEvent::Kind::FrameTime; }),
              5);
    // The parser insists on a culture line and expects one content identity, so both are filled in
    // before ToText.
    recording.start().content = "c";
    recording.start().culture = "en_US";
    std::string error;
    auto loaded = InputRecording::Parse(recording.ToText(), "rec", error);
    ASSERT_TRUE(loaded) << error;
    Runtime rt;
    rt.input().Replay(&*loaded);
    std::vector<float> replayed;
    while (!rt.input().replayEnded()) {
        // The recorded length overrules the one given here: the third frame still lasts 0.031 s.
        rt.Frame(1 / 60.0f);
        replayed.push_back(Time::Now().time);
    }
    // The floats are compared exactly, so each length must survive the trip through text without
    // rounding.
    EXPECT_EQ(replayed, clock);
}

TEST(InputRecording, BadLinesAreReportedWithFileAndLine) {
    // Lines 1 to 7: a good start.
    const std::string start = "bloomrun-input 2\nseed 1\ncontent ab\nlevel 1\nscreen 540 960\nculture en_US\nhaptics on\n";
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "rec:0: empty recording"},
        {"1 down 0 0\n", "rec:1: expected the header"},
        {"bloomrun-input 1\n1 down 1 2\n", "rec:1: a recording of format version 1; this bloomrun reads version 2"},
        {start + "1 down 1 2\n\n1 tap 3 4\nend 1\n", "rec:10: unknown event 'tap'"},
        {start + "# comment\n0 down 1 2\n", "rec:9: expected a frame number"},
        {start + "5 down 1 2\n4 up 1 2\n", "rec:9: frame 4 comes after frame 5"},
        {start + "2 move 1\n", "rec:8: expected two pixel coordinates"},
        {start + "2 move 1 nan\n", "rec:8: expected two pixel coordinates"},
        {start + "2 keydown 9999\n", "rec:8: expected a key code"},
        {start + "2 up 1 2 3\n", "rec:8: unexpected '3'"},
        {start + "2 dt -1\n", "rec:8: expected the frame's length"},
        {start + "1 down 1 2\n2 up 1 2\n", "rec:9: the recording stops without its 'end' line"},
        {start + "5 down 1 2\nend 4\n", "rec:9: expected the run's length in frames (at least 5)"},
        {start + "end 3\n1 down 1 2\n", "rec:9: nothing may follow the 'end' line"},
        {start + "seed 2\nend 0\n", "rec:8: 'seed' is given twice"},
        {start + "1 down 1 2\nsave coins 3\n", "rec:9: 'save' must come before the first event"},
        {start + "save coins 3\nsave coins 4\n", "rec:9: the saved value 'coins' is given twice"},
        {"bloomrun-input 2\nseed 1\ncontent ab\nlevel 1\nscreen 540 960\nculture en_US\n1 down 1 2\nend 1\n",
         "rec:7: the 'haptics' line must come before the first event"},
        {"bloomrun-input 2\nseed 1\ncontent ab\nlevel 1\nscreen 540 960\nhaptics on\nend 0\n", "rec:7: no 'culture' line"},
        {"bloomrun-input 2\nseed x\n", "rec:2: expected a whole number after 'seed'"},
        {"bloomrun-input 2\nscreen 540\n", "rec:2: expected a width and a height"},
        {"bloomrun-input 2\nhaptics maybe\n", "rec:2: expected 'on' or 'off'"},
        // Control characters in a name would not read back the same once written.
        {std::string("bloomrun-input 2\nculture en\0\r\r\n", 31), "rec:2: expected one culture name"},
        {"bloomrun-input 2\ncontent ab\x01\n", "rec:2: expected one content identity"},
        {"bloomrun-input 2\nsave lev\rels 3\n", "rec:2: expected a key and a whole number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputRecording::Parse(c.text, "rec", error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << " gave: " << error;
    }
    // Played on other content, the run would drift: the content line says so.
    std::string error;
    // A run of 0 frames without events is accepted, so the content identity alone decides these
    // two results.
    EXPECT_TRUE(InputRecording::Parse(start + "end 0\n", "rec", error, "ab")) << error;
    EXPECT_FALSE(InputRecording::Parse(start + "end 0\n", "rec", error, "cd"));
    EXPECT_EQ(error, "rec:3: recorded with content ab, but the content here is cd: it would not replay the same run");

    TempFolder folder;
    WriteText(folder / "bad.input", start + "1 down x 2\n");
    EXPECT_FALSE(InputRecording::Load(folder / "bad.input", error));
    EXPECT_EQ(error.rfind(folder / "bad.input:8: ", 0), 0u) << error;
}
