// The voice limit of a mix: at most `count` effects sound at once. A new
// effect takes a voice that has fallen quiet, and when every voice is still
// sounding it cuts off the one that started longest ago, so that a burst of
// effects (a streak of flowers) keeps its newest sounds.
#pragma once
#include <cstdint>
#include <vector>

namespace bloom::audio {

class VoicePool {
public:
    explicit VoicePool(int count) : started_(size_t(count > 0 ? count : 1), 0) {}
    int count() const { return int(started_.size()); }

    // The voice the next effect plays on; `sounding(i)` tells whether voice i still sounds.
    template <class Sounding>
    int Take(Sounding&& sounding) {
        int chosen = -1;
        for (int i = 0; i < count(); ++i)
            if (!sounding(i)) {
                chosen = i;
                break;
            }
        if (chosen < 0) {
            chosen = 0;
            for (int i = 1; i < count(); ++i)
                if (started_[size_t(i)] < started_[size_t(chosen)]) chosen = i;
        }
        started_[size_t(chosen)] = ++clock_;
        return chosen;
    }

private:
    std::vector<uint64_t> started_;  // by voice: when it last took an effect
    uint64_t clock_ = 0;
};

}  // namespace bloom::audio
