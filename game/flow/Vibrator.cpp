#include "Vibrator.h"

namespace bloom {

void Vibrator::Awake() {}

void Vibrator::OnDestroy() {
    if (I == this) I = nullptr;
}

void Vibrator::Haptic(HapticPulse /*type*/) {}

void Vibrator::ChangeVibrationStatus() {}

void Vibrator::EnableVibration(bool /*isEnabled*/) {}

}  // namespace bloom
