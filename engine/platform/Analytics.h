// The analytics reporter the game tells four moments of play. Each event is
// reported to Observe as ("analytics", "", event name, level number or "")
// before it is handed to the reporter. Reporting never fails play.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace bloom {

struct AnalyticsEvent {
    std::string_view name;     // "gameplay_started", "level_started", "level_completed", "level_failed"
    std::optional<int> level;  // the level number, for "level_started" only
    bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    void GameplayStarted() { Report({"gameplay_started", {}}); }
    // `levelNumber` is the number shown to the player (1 for the first level).
    void LevelStarted(int levelNumber) { Report({"level_started", levelNumber}); }
    void LevelCompleted() { Report({"level_completed", {}}); }
    void LevelFailed() { Report({"level_failed", {}}); }

private:
    void Report(const AnalyticsEvent& event);
    virtual void Send(const AnalyticsEvent& event) = 0;
};

// Keeps every event in order, for tests and headless runs.
class RecordingAnalytics : public Analytics {
public:
    const std::vector<AnalyticsEvent>& events() const { return events_; }

private:
    void Send(const AnalyticsEvent& event) override { events_.push_back(event); }

    std::vector<AnalyticsEvent> events_;
};

}  // namespace bloom
