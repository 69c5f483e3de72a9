// Haptics on the web: navigator.vibrate where the browser has it (most
// Android browsers), nothing where it does not. A light pulse is 15 ms, a
// medium one 35 ms.
#pragma once
#include "../Haptics.h"

namespace bloom {

class WebHaptics : public Haptics {
public:
    bool IsSupported() const override;

private:
    void Play(HapticPulse pulse) override;
};

}  // namespace bloom
