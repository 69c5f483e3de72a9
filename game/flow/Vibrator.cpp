/*
 * Keeps one instance across scene loads to apply the saved haptics setting, while pulses and
 * setting changes are static and work without it.
 */
#include "Vibrator.h"

#include "SaveLoadManager.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace bloom {

void Vibrator::Awake() {
    if (I) {
        scene().Destroy(gameObject());
        return;
    }
    I = this;
    scene().DontDestroyOnLoad(gameObject());
    if (Haptics* haptics = Platform::Haptics()) haptics->SetEnabled(SaveLoadManager::HasVibration());
}

void Vibrator::OnDestroy() {
    // A duplicate being destroyed also comes through here and must leave the kept instance in
    // place.
    if (I == this) I = nullptr;
}

void Vibrator::Haptic(HapticPulse type) {
    Haptics* haptics = Platform::Haptics();
    if (!haptics || !haptics->IsSupported()) return;
    // Every pulse type other than Light plays as a medium impact.
    if (type == HapticPulse::Light)
        haptics->LightImpact();
    else
        haptics->MediumImpact();
}

void Vibrator::ChangeVibrationStatus() { SaveLoadManager::ChangeVibrationStatus(); }

void Vibrator::EnableVibration(bool isEnabled) { SaveLoadManager::SetVibrationStatus(isEnabled); }

}  // namespace bloom
