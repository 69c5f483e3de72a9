// The engine's speed targets and what the benchmarks of this run measured for
// them. A benchmark records its figure under the measure's name and its own
// case ("level 3"); the table printed after the run shows, per measure, the
// worst case, each case taken at its best over repetitions (so a busy moment
// of a shared machine spoils no figure). Measures not run show "-".
#pragma once
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bloom::bench {

struct Target {
    const char* measure;
    const char* unit;     // as printed after the figures: "x", "ms", "us", ""
    bool higherIsBetter;  // speeds: higher; times and counts: lower
    double target;
};

// In the order of the table.
inline const std::vector<Target>& Targets() {
    static const std::vector<Target> targets{
        {"Whole level as its own process, start-up included, worst of six", "x", true, 3000},
        {"Whole level inside one process, worst of six", "x", true, 5000},
        {"Level 6 at 3x its length vs 1x, speed ratio", "", true, 0.9},
        {"Scene reload (scene + level, warm)", "ms", false, 2},
        {"Allocations from the first Walking frame to Success", "", false, 0},
        {"1,000 tweens, one frame", "us", false, 10},
        {"Physics, 2,000 colliders, 200 movers chained", "us", false, 40},
        {"Draw at 540x960, software GL, walking", "ms", false, 10},
        {"Draw at 540x960, software GL, runner", "ms", false, 10},
    };
    return targets;
}

// measure -> case -> figures of each repetition.
inline std::map<std::string, std::map<std::string, std::vector<double>>>& Recorded() {
    static std::map<std::string, std::map<std::string, std::vector<double>>> recorded;
    return recorded;
}

// Records one figure of `measure` (a name of Targets()) for case `which`.
inline void Record(const std::string& measure, const std::string& which, double value) {
    Recorded()[measure][which].push_back(value);
}

// Prints the table of the measures this run recorded, with their targets.
inline void PrintTargets() {
    bool any = false;
    for (const Target& t : Targets()) any = any || Recorded().count(t.measure);
    if (!any) return;
    std::printf("\n%-66s %14s %12s  %s\n", "Measure", "Measured", "Target", "Worst case");
    for (const Target& t : Targets()) {
        auto it = Recorded().find(t.measure);
        char target[32];
        std::snprintf(target, sizeof target, "%s %.6g%s", t.higherIsBetter ? ">=" : "<=", t.target, t.unit);
        if (it == Recorded().end()) {
            std::printf("%-66s %14s %12s\n", t.measure, "-", target);
            continue;
        }
        bool first = true;
        double worst = 0;
        std::string worstCase;
        for (const auto& [which, figures] : it->second) {
            const double best = t.higherIsBetter ? *std::max_element(figures.begin(), figures.end())
                                                 : *std::min_element(figures.begin(), figures.end());
            if (first || (t.higherIsBetter ? best < worst : best > worst)) {
                worst = best;
                worstCase = which;
            }
            first = false;
        }
        const bool met = t.higherIsBetter ? worst >= t.target : worst <= t.target;
        char measured[32];
        std::snprintf(measured, sizeof measured, worst >= 100 ? "%.0f%s" : "%.3g%s", worst, t.unit);
        std::printf("%-66s %14s %12s  %s%s\n", t.measure, measured, target, worstCase.c_str(),
                    met ? "" : "  (not met)");
    }
}

}  // namespace bloom::bench
