// Command line of bloomrun. Parsing never exits: a bad argument comes back as
// an error naming the argument, for main to print.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace bloom::app {

struct Options {
    enum class Mode { Play, Check, Generate, Balance, Help };
    Mode mode = Mode::Play;
    bool headless = false;          // force autopilot without a window
    bool autopilot = false;         // autopilot even in a window
    unsigned long long seed = 1;
    int levels = 0;                 // headless: levels to play (0: one level in headless, endless in a window)
    std::string saveDir;            // empty: the user's data folder
    std::string contentDir;         // empty: the content folder beside the program's sources
    std::string tracePath;
    std::string recordPath;
    std::string replayPath;
    std::string screenshotPath;
    double screenshotAt = 0;        // game seconds
    float skill = 1.0f;             // autopilot skill, 0 (careless) .. 1 (perfect)
    int width = 540, height = 960;
    bool quiet = false;             // headless: print only the table of levels
    bool json = false;              // headless: print only each level's summary, as a JSON line
    std::vector<std::string> checkFiles;  // check and balance: level files (none: every shipped level)
    int generateFrom = 7;                 // generate: the first level number to write
    int generateCount = 1;                // generate: how many
    int runs = 20;                        // balance: runs per level and skill
    std::vector<float> skills{0.0f, 0.5f, 1.0f};  // balance: the autopilot skills to play at
    std::string csvPath = "balance.csv";          // balance: the table as CSV
    std::string chartPath = "balance.svg";        // balance: the chart
    int jobs = 0;                                 // balance: processes at once (0: one per core)
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseOptions(int argc, const char* const* argv);
const char* UsageText();

}  // namespace bloom::app
