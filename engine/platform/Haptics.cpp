/*
 * Checks the switch and device support before a pulse is played and reported.
 */
#include "Haptics.h"

#include "../core/Observe.h"

namespace bloom {

void Haptics::Pulse(HapticPulse pulse) {
    if (!enabled_ || !IsSupported()) return;
    Play(pulse);
    Observe::Emit("haptic", "", pulse == HapticPulse::Light ? "light" : "medium", "");
}

}  // namespace bloom
