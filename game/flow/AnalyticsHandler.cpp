#include "AnalyticsHandler.h"

namespace bloom {

void AnalyticsHandler::Awake() {}

void AnalyticsHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AnalyticsHandler::SendEvent(std::string_view /*s*/) {}

void AnalyticsHandler::SendEvent(std::string_view /*key*/, std::string_view /*label*/) {}

void AnalyticsHandler::SendEventForOnce(std::string_view /*key*/, std::string_view /*label*/) {}

void AnalyticsHandler::OnGameShown(bool /*isGameShown*/) {}

}  // namespace bloom
