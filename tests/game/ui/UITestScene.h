// Small helpers for the interface tests: running the frame for a stretch of
// game time, and recording what the game reports to Observe.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Observe.h"

namespace bloom::uitest {

// Runs frames of `dt` for `seconds` of game time.
inline void RunFor(Runtime& rt, float seconds, float dt = 0.01f) {
    for (int n = int(std::lround(seconds / dt)); n > 0; --n) rt.Frame(dt);
}

// Records the reported events of one kind while it lives.
struct Recorder : ObserverSink {
    std::string kind;
    std::vector<std::string> names;
    std::vector<std::string> values;

    explicit Recorder(std::string k) : kind(std::move(k)) { Observe::SetSink(this); }
    ~Recorder() override { Observe::SetSink(nullptr); }
    void OnObserved(const ObservedEvent& e) override {
        if (e.kind != kind) return;
        names.emplace_back(e.name);
        values.emplace_back(e.value);
    }
};

}  // namespace bloom::uitest
