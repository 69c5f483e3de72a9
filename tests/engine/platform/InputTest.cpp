#include <gtest/gtest.h>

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
    std::string s;
    s += in.GetPointerDown() ? 'd' : '-';
    s += in.GetPointerUp() ? 'u' : '-';
    s += in.GetPointer() ? 'h' : '-';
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
        in.Sample();
        frames.push_back(Snapshot(in));
    };
    in.PointerDown({10, 20});
    frame();
    in.PointerMove({15, 20});
    in.KeyDown(Key::Space);
    frame();
    in.PointerMove({30.25f, 21.5f});
    in.PointerUp({31, 22});
    frame();
    frame();
    in.PointerDown({5, 6});
    in.PointerUp({7, 8});
    in.KeyUp(Key::Space);
    frame();
    frame();
    return frames;
}

const std::vector<std::string> kSessionFrames = {
    "d-h 10,20 ---", "--h 15,20 D-H", "-u- 31,22 --H", "--- 31,22 --H", "du- 7,8 -U-", "--- 7,8 ---",
};

// Reads the runtime's input the way game code does: through the scene service, in Update.
struct PointerWatcher : Behaviour {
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
    rt.Frame(1 / 60.f);
    rt.input().PointerDown({1, 1});
    rt.Frame(1 / 60.f);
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
    EXPECT_EQ(recording.events().front().frame, 1);
    EXPECT_EQ(recording.events().back().frame, 5);

    TempFolder folder;
    std::string error;
    ASSERT_TRUE(recording.Save(folder / "run.input", error)) << error;
    auto loaded = InputRecording::Load(folder / "run.input", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->events(), recording.events());

    Input replayed;
    replayed.Replay(&*loaded);
    std::vector<std::string> frames;
    for (size_t i = 0; i < kSessionFrames.size(); ++i) {
        replayed.Sample();
        frames.push_back(Snapshot(replayed));
    }
    EXPECT_EQ(frames, kSessionFrames);
}

TEST(InputRecording, BadLinesAreReportedWithFileAndLine) {
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "rec:0: empty recording"},
        {"1 down 0 0\n", "rec:1: expected the header"},
        {"bloomrun-input 1\n1 down 1 2\n\n1 tap 3 4\n", "rec:4: unknown event 'tap'"},
        {"bloomrun-input 1\n# comment\n0 down 1 2\n", "rec:3: expected a frame number"},
        {"bloomrun-input 1\n5 down 1 2\n4 up 1 2\n", "rec:3: frame 4 comes after frame 5"},
        {"bloomrun-input 1\n2 move 1\n", "rec:2: expected two pixel coordinates"},
        {"bloomrun-input 1\n2 move 1 nan\n", "rec:2: expected two pixel coordinates"},
        {"bloomrun-input 1\n2 keydown 9999\n", "rec:2: expected a key code"},
        {"bloomrun-input 1\n2 up 1 2 3\n", "rec:2: unexpected '3'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputRecording::Parse(c.text, "rec", error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << " gave: " << error;
    }
    TempFolder folder;
    WriteText(folder / "bad.input", "bloomrun-input 1\n1 down x 2\n");
    std::string error;
    EXPECT_FALSE(InputRecording::Load(folder / "bad.input", error));
    EXPECT_EQ(error.rfind(folder / "bad.input:2: ", 0), 0u) << error;
}
