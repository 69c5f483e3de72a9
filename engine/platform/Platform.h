// The device services of the live runtime, for code that has no scene at hand
// (class-wide operations such as the saved-progress helpers). The device's
// store, haptics, audio and analytics exist once per process; the runtime registers
// its own when it is made or given new ones, and withdraws them when it goes.
#pragma once

namespace bloom {

class Analytics;
class AudioDevice;
class Haptics;
class KeyValueStore;

namespace Platform {
// The live runtime's saved values store; none while no runtime exists.
KeyValueStore* Store();
// The live runtime's haptics; none while no runtime exists.
bloom::Haptics* Haptics();
// The live runtime's sound device; none while no runtime exists.
AudioDevice* Audio();
// The live runtime's analytics reporter; none while no runtime exists.
bloom::Analytics* Analytics();

// Set by the runtime (none: withdrawn). The caller keeps the service alive while it is set.
void SetStore(KeyValueStore* store);
void SetHaptics(bloom::Haptics* haptics);
void SetAudio(AudioDevice* audio);
void SetAnalytics(bloom::Analytics* analytics);
}  // namespace Platform

}  // namespace bloom
