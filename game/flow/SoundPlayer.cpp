/*
 * Keeps one instance across scene loads, which sets up the audio device on waking; effects go
 * straight to the device and need no instance.
 */
#include "SoundPlayer.h"

#include "GameSounds.h"
#include "SaveLoadManager.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace bloom {

void SoundPlayer::Awake() {
    // Returning here keeps a reloaded scene's copy from starting the music again.
    if (I) {
        scene().Destroy(gameObject());
        return;
    }
    I = this;
    scene().DontDestroyOnLoad(gameObject());
    if (AudioDevice* audio = Platform::Audio()) {
        audio->SetEnabled(SaveLoadManager::HasSound());
        audio->PlayMusic(GameSounds::kMusic);
    }
}

void SoundPlayer::OnDestroy() {
    if (I == this) I = nullptr;
}

void SoundPlayer::Play(std::string_view name, float pitch) {
    if (AudioDevice* audio = Platform::Audio()) audio->Play(name, pitch);
}

}  // namespace bloom
