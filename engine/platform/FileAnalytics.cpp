/*
 * Turns each analytics event into one line of JSON stamped with the current UTC time and appends
 * it to a file. Send builds the complete line first, then makes sure the folder exists, and opens,
 * writes and closes the file. When one of these file steps fails, the reason goes to stderr the
 * first time and later failures of the same object stay silent.
 */
#include "FileAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "FileOps.h"

namespace bloom {

namespace {

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    // strftime has no field for fractions of a second, so the milliseconds go in at offset n,
    // padded to three digits: 7 ms gives ".007Z".
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", int(ms));
    return text;
}

}  // namespace

FileAnalytics::FileAnalytics(std::string folder, std::string fileName)
    : folder_(std::move(folder)), path_(JoinPath(folder_, fileName)) {}

void FileAnalytics::Send(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["event"] = event.name;
    if (event.level) line["level"] = *event.level;
    line["time"] = UtcNow();
    const std::string text = line.dump() + "\n";

    std::string why;
    bool ok = EnsureFolder(folder_, why);
    if (ok) {
        // Opened per event: three or four lines a level, and each is on disk before play goes on.
        std::FILE* f = std::fopen(path_.c_str(), "a");
        ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
        // Buffered data may reach the file only at fclose, so a full disk can show up here after
        // fwrite has succeeded.
        if (f && std::fclose(f) != 0) ok = false;
        if (!ok) why = "cannot append to '" + path_ + "'";
    }
    if (ok || reportedFailure_) return;
    reportedFailure_ = true;
    std::fprintf(stderr, "bloomrun: analytics events are not being kept: %s\n", why.c_str());
}

}  // namespace bloom
