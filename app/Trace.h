// Watches a run's game-visible events: writes each as one JSON line with the
// game time and frame (--trace; the format is docs/trace.md), adds a summary
// line at the end of each level, prints the run's report on stdout, and counts
// what the run loop needs to know (levels ended, the phase shown).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "LevelSummary.h"
#include "engine/core/Observe.h"

namespace bloom::app {

class Trace : public ObserverSink {
public:
    // What goes to stdout: nothing; the levels' table at the end only; as it
    // happens, one line per phase and notable event and a summary per level,
    // then the table; or each level's summary as one JSON line.
    enum class Report { None, Table, Full, Json };

    // `path` empty: no file.
    Trace(const std::string& path, Report report);
    ~Trace() override;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // False (with `error` set) when the trace file could not be opened.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void OnObserved(const ObservedEvent& e) override;
    // Ends the report: a level's last lines (its prize progress) and the table of levels.
    void Finish();
    // Closes the trace file; false (with `error` set) when any of it could not be written.
    bool Close(std::string& error);

    int levelsCompleted() const { return levelsCompleted_; }
    int levelsFailed() const { return levelsFailed_; }
    const std::string& phase() const { return phase_; }
    const std::vector<LevelSummary>& summaries() const { return summaries_; }

private:
    void Write(const ObservedEvent& e, float t, long frame);
    void WriteSummary(const LevelSummary& s, float t, long frame);
    void Print(float t, const std::string& what);
    // Prints the notable moments of play the event marks.
    void Note(const ObservedEvent& e, float t);
    void PrintPrize();

    std::FILE* file_ = nullptr;
    std::string path_;
    Report report_;
    std::string error_;
    std::string phase_;
    std::string line_;
    int levelsCompleted_ = 0;
    int levelsFailed_ = 0;
    LevelSummaryBuilder builder_;
    std::vector<LevelSummary> summaries_;
    // What the report keeps between events of one level.
    int rank_ = 1;
    std::vector<int> convertedTo_;  // bouquet kinds a converter has raised to in this level
    std::string prize_;             // the prize progress shown last, not yet printed
    float prizeAt_ = 0;
    bool finished_ = false;
};

}  // namespace bloom::app
