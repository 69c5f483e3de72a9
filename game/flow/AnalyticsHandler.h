// The analytics holder, kept for the whole run (the first one made survives
// scene loads, later copies remove themselves). The level events themselves
// are reported by the game flow; these event operations send nothing.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class AnalyticsHandler : public Behaviour {
public:
    // The kept instance; none before the first one wakes and after it goes.
    static inline AnalyticsHandler* instance = nullptr;

    // First one: becomes instance and is kept across loads; later ones remove their object.
    void Awake() override;
    // Gives instance up when this is the kept one, so it never dangles.
    void OnDestroy() override;

    // Custom events: reported nowhere.
    static void SendEvent(std::string_view s);
    static void SendEvent(std::string_view key, std::string_view label);
    void SendEventForOnce(std::string_view key, std::string_view label);
    // Runs scaled game time while the game is shown (time scale 1) and pauses it otherwise (0).
    void OnGameShown(bool isGameShown);

    std::string_view TypeName() const override { return "AnalyticsHandler"; }
};

}  // namespace bloom
