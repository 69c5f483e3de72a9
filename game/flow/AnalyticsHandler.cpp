/*
 * Keeps a single holder alive: Awake claims the static instance, and OnDestroy frees it for a
 * later one.
 */
#include "AnalyticsHandler.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace bloom {

void AnalyticsHandler::Awake() {
    if (instance) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    scene().DontDestroyOnLoad(gameObject());
}

void AnalyticsHandler::OnDestroy() {
    // Rejected copies are destroyed too, and their end must not clear the kept holder's pointer.
    if (instance == this) instance = nullptr;
}

void AnalyticsHandler::SendEvent(std::string_view /*s*/) {}

void AnalyticsHandler::SendEvent(std::string_view /*key*/, std::string_view /*label*/) {}

void AnalyticsHandler::SendEventForOnce(std::string_view /*key*/, std::string_view /*label*/) {}

void AnalyticsHandler::OnGameShown(bool isGameShown) { Time::Now().timeScale = isGameShown ? 1.0f : 0.0f; }

}  // namespace bloom
