// The desktop analytics reporter: appends one JSON line per event, such as
// {"event":"level_started","level":3,"time":"2024-05-01T12:00:00.125Z"}
// (time in UTC), to a file in the user's data folder. Best effort: a file
// that can't be written is reported once on stderr and play goes on.
#pragma once
#include <string>

#include "Analytics.h"

namespace bloom {

class FileAnalytics : public Analytics {
public:
    // Appends to `folder`/`fileName`; the folder is created when needed.
    explicit FileAnalytics(std::string folder, std::string fileName = "analytics.jsonl");
    const std::string& path() const { return path_; }

private:
    void Send(const AnalyticsEvent& event) override;

    std::string folder_;
    std::string path_;
    bool reportedFailure_ = false;
};

}  // namespace bloom
