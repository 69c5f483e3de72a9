/*
 * Runs one level checker over the files named in the options or, when none are named, over the
 * levels the scene lists. Problems from all levels gather in one list, printed after the last
 * level is checked, and that list alone then decides the exit code.
 */
#include "CheckCommand.h"

#include <cstdio>

#include "Check.h"
#include "GameSession.h"
#include "engine/data/DataError.h"

namespace bloom::app {

// Returns 1 for a refused scene or an empty level list too, so a run that checked no level does
// not count as a success. The std::runtime_error ContentDir throws for a bad --content folder
// passes through to the caller.
int RunCheck(const Options& options) {
    const std::string contentDir = GameSession::ContentDir(options);
    LevelChecker checker(contentDir);
    std::vector<LevelProblem> problems;
    int checked = 0;
    if (options.checkFiles.empty()) {
        std::vector<std::string> levels;
        try {
            levels = checker.SceneLevels();
        } catch (const DataError& e) {
            std::fprintf(stderr, "bloomrun check: %s\n", e.what());
            return 1;
        }
        if (levels.empty()) {
            std::fprintf(stderr, "bloomrun check: the scene \"Game\" lists no levels\n");
            return 1;
        }
        for (const std::string& path : levels) {
            auto found = checker.CheckContentPath(path);
            if (found.empty() && !options.quiet) std::printf("%s: ok\n", ShownPath(path).c_str());
            problems.insert(problems.end(), found.begin(), found.end());
            ++checked;
        }
    } else {
        for (const std::string& file : options.checkFiles) {
            auto found = checker.CheckFile(file);
            if (found.empty() && !options.quiet) std::printf("%s: ok\n", file.c_str());
            problems.insert(problems.end(), found.begin(), found.end());
            ++checked;
        }
    }
    for (const LevelProblem& p : problems) std::printf("%s\n", p.Line().c_str());
    // Quiet drops this summary only when there is nothing to report.
    if (!options.quiet || !problems.empty())
        std::printf("bloomrun check: %d level(s) checked, %zu problem(s)\n", checked, problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace bloom::app
