// The haptics switch, kept for the whole run: the first one made applies the
// saved haptics setting and survives scene loads; the copy in every reloaded
// scene removes itself. Also plays the game's short haptic pulses.
#pragma once
#include <string_view>

#include "engine/platform/Haptics.h"
#include "engine/scene/Behaviour.h"

namespace bloom {

class Vibrator : public Behaviour {
public:
    // The kept instance; none before the first one wakes and after it goes.
    static inline Vibrator* I = nullptr;

    // First one: becomes I, is kept across loads and applies the saved setting; later ones remove their object.
    void Awake() override;
    // Gives I up when this is the kept instance, so it never dangles.
    void OnDestroy() override;

    // One pulse of `type` where the device supports haptics and the switch is on; otherwise nothing.
    static void Haptic(HapticPulse type);
    // The same toggle as SaveLoadManager::ChangeVibrationStatus.
    static void ChangeVibrationStatus();
    // The same as SaveLoadManager::SetVibrationStatus(isEnabled).
    static void EnableVibration(bool isEnabled);

    std::string_view TypeName() const override { return "Vibrator"; }
};

}  // namespace bloom
