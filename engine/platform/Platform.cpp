/*
 * Keeps four process-wide pointers, null until a setter runs, which the getters hand back as they
 * are. Nothing here owns or locks them: callers must check for null, and replacing one frees
 * nothing.
 */
#include "Platform.h"

namespace bloom::Platform {

namespace {
KeyValueStore* gStore = nullptr;
bloom::Haptics* gHaptics = nullptr;
AudioDevice* gAudio = nullptr;
bloom::Analytics* gAnalytics = nullptr;
}  // namespace

KeyValueStore* Store() { return gStore; }
bloom::Haptics* Haptics() { return gHaptics; }
AudioDevice* Audio() { return gAudio; }
bloom::Analytics* Analytics() { return gAnalytics; }

void SetStore(KeyValueStore* store) { gStore = store; }
void SetHaptics(bloom::Haptics* haptics) { gHaptics = haptics; }
void SetAudio(AudioDevice* audio) { gAudio = audio; }
void SetAnalytics(bloom::Analytics* analytics) { gAnalytics = analytics; }

}  // namespace bloom::Platform
