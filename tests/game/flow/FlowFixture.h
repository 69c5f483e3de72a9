// Small pieces the game flow tests share: flags reset around each test, a
// watcher of game-visible events, and a behaviour that runs a step inside a frame.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Observe.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "game/flow/GameManager.h"

namespace bloom::test {

// Writes "kind name value" for every observed event of the kinds asked for,
// with the game time at which it came.
class Watcher : public ObserverSink {
public:
    explicit Watcher(std::vector<std::string> kinds) : kinds_(std::move(kinds)) { Observe::SetSink(this); }
    ~Watcher() override { Observe::SetSink(nullptr); }
    void OnObserved(const ObservedEvent& e) override {
        for (const auto& k : kinds_)
            if (e.kind == k) {
                seen.push_back(std::string(e.kind) + " " + std::string(e.name) + " " + std::string(e.value));
                times.push_back(Time::Now().time);
            }
    }
    // Game time of the first event reading `text`; negative when there was none.
    float TimeOf(const std::string& text) const {
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i] == text) return times[i];
        return -1;
    }
    std::vector<std::string> seen;
    std::vector<float> times;

private:
    std::vector<std::string> kinds_;
};

// Runs `step` once, in the Update of the next frame (the way a button or a trigger calls in).
class CallInUpdate : public Behaviour {
public:
    std::function<void()> step;
    void Update() override {
        if (step) std::exchange(step, {})();
    }
    std::string_view TypeName() const override { return "CallInUpdate"; }
};

// The flow's class-wide flags outlive a scene, so every test starts from a fresh run's values.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFlags(); }
    void TearDown() override { ResetFlags(); }
    static void ResetFlags() {
        GameManager::canStart = false;
        GameManager::isRunning = false;
    }

    MemoryKeyValueStore& store() { return static_cast<MemoryKeyValueStore&>(rt.store()); }
    RecordingAnalytics& analytics() { return static_cast<RecordingAnalytics&>(rt.analytics()); }
    RecordingHaptics& haptics() { return static_cast<RecordingHaptics&>(rt.haptics()); }
    // Runs `step` inside the next frame, then lets that frame end.
    void InFrame(std::function<void()> step) {
        rt.scene().CreateObject("caller").AddComponent<CallInUpdate>().step = std::move(step);
        rt.Frame(1.0f / 60);
    }
    void Frames(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) rt.Frame(1.0f / 60);
    }

    Runtime rt;
};

}  // namespace bloom::test
