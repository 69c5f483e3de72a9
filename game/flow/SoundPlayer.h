// The sound switch, kept for the whole run: the first one made applies the
// saved sound setting to the device, starts the music loop and survives scene
// loads; the copy in every reloaded scene removes itself. Also plays the
// game's effects (GameSounds) for every part of the game.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class SoundPlayer : public Behaviour {
public:
    // The kept instance; none before the first one wakes and after it goes.
    static inline SoundPlayer* I = nullptr;

    // First one: becomes I, is kept across loads, applies the saved setting and starts the music;
    // later ones remove their object.
    void Awake() override;
    // Gives I up when this is the kept instance, so it never dangles.
    void OnDestroy() override;

    // One effect of GameSounds at `pitch` (1: as made) on the device, unless sound is switched off.
    static void Play(std::string_view name, float pitch = 1.0f);

    std::string_view TypeName() const override { return "SoundPlayer"; }
};

}  // namespace bloom
