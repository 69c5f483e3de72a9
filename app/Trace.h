// Watches game-visible events: writes each as one JSON line with the game time
// (--trace), prints the phases of a level as they happen, and counts what the
// run loop needs to know (completed levels).
#pragma once
#include <cstdio>
#include <string>

#include "engine/core/Observe.h"

namespace bloom::app {

class Trace : public ObserverSink {
public:
    // `path` empty: no file. `printPhases`: one line per phase on stdout.
    Trace(const std::string& path, bool printPhases);
    ~Trace() override;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // False (with `error` set) when the trace file could not be opened.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void OnObserved(const ObservedEvent& e) override;

    int levelsCompleted() const { return levelsCompleted_; }
    int levelsFailed() const { return levelsFailed_; }
    const std::string& phase() const { return phase_; }

private:
    std::FILE* file_ = nullptr;
    bool printPhases_;
    std::string error_;
    std::string phase_;
    std::string line_;
    int levelsCompleted_ = 0;
    int levelsFailed_ = 0;
};

}  // namespace bloom::app
