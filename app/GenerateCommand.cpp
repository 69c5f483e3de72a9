/*
 * Writes a run of numbered level files, then rebuilds the scene's level list from what the folder
 * holds. The list comes from a fresh directory scan rather than from the numbers just written, so
 * levels from earlier runs and those made by hand keep their place. The scene is edited as text,
 * which leaves everything outside the list as it was.
 */
#include "GenerateCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "GameSession.h"
#include "LevelGenerator.h"
#include "engine/platform/FileOps.h"

namespace bloom::app {

namespace {
constexpr int kFirstGenerated = 7;
}

std::optional<int> LevelNumber(std::string_view file) {
    constexpr std::string_view head = "level", tail = ".json";
    // Requires at least one character between head and tail: "level.json" is exactly 10 long and
    // is refused. It also keeps the two from overlapping, so the substr below cannot underflow.
    if (file.size() <= head.size() + tail.size() || !file.starts_with(head) || !file.ends_with(tail))
        return std::nullopt;
    const std::string_view digits = file.substr(head.size(), file.size() - head.size() - tail.size());
    // Needed because from_chars would accept a minus sign, as in "level-3.json".
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int number = 0;
    // Digits that do not fit an int, such as "level99999999999.json", fail here with an
    // out-of-range error.
    const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (failed != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

// Finds the list by the exact text of `key`, spacing included, and takes the first ']' after it as
// the end, so no entry may contain that character. Entries are written without JSON escaping; the
// names RunGenerate passes are only "level", digits and ".json". `scene` is untouched on failure.
bool ReplaceLevelList(std::string& scene, const std::vector<std::string>& levels, std::string& error) {
    const std::string key = "\"allLevels\": [";
    const size_t at = scene.find(key);
    const size_t close = at == std::string::npos ? at : scene.find(']', at);
    if (close == std::string::npos) {
        error = "no \"allLevels\" list in the scene";
        return false;
    }
    const size_t lineStart = scene.rfind('\n', at) + 1;  // npos + 1 is 0: the first line
    // The leading spaces of the key's line: with 4 of them, entries are written with 5 and the
    // closing bracket with 4.
    const std::string indent = scene.substr(lineStart, scene.find_first_not_of(' ', lineStart) - lineStart);
    std::string list = key + "\n";
    for (size_t i = 0; i < levels.size(); ++i)
        list += indent + " \"" + levels[i] + "\"" + (i + 1 < levels.size() ? ",\n" : "\n");
    list += indent + "]";
    scene.replace(at, close + 1 - at, list);
    return true;
}

// Returns 2 for a --from out of range, before anything is written, and 1 when a folder or file
// operation reports failure.
int RunGenerate(const Options& options) {
    if (options.generateFrom < kFirstGenerated) {
        std::fprintf(stderr, "bloomrun generate: --from must be %d or more (levels 1 to 6 are made by hand)\n",
                     kFirstGenerated);
        return 2;
    }
    const std::string contentDir = options.contentDir.empty() ? GameSession::DefaultContentDir() : options.contentDir;
    const std::string folder = JoinPath(contentDir, "levels");
    std::string error;
    if (!EnsureFolder(folder, error)) {
        std::fprintf(stderr, "bloomrun generate: %s: %s\n", folder.c_str(), error.c_str());
        return 1;
    }
    // With --from 7 and --count 3 this writes 7, 8 and 9. A failure returns at once: levels
    // already written stay, and the scene keeps its old list.
    for (int n = options.generateFrom; n < options.generateFrom + options.generateCount; ++n) {
        const std::string path = JoinPath(folder, LevelFileName(n));
        if (!ReplaceFileAtomically(path, GenerateLevel(n, options.seed), error)) {
            std::fprintf(stderr, "bloomrun generate: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        if (!options.quiet) {
            const LevelKnobs k = KnobsFor(n, options.seed);
            std::printf("%s: difficulty %.2f, walk %d, runner %d, %d gate(s), %.1f obstacles/100, %d machine(s), "
                        "%d runner obstacle(s), layout %d, theme %d\n",
                        path.c_str(), double(k.difficulty), k.walkLength, k.runnerLength, k.gates,
                        double(k.obstaclesPer100), k.machines, k.runnerObstacles, k.runnerLayout, k.theme);
        }
    }

    // The play order is every level file of the folder by its number.
    std::vector<std::pair<int, std::string>> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (const std::optional<int> number = LevelNumber(file)) found.emplace_back(*number, "levels/" + file);
    }
    // Pairs compare by number first, so 9 comes before 10, which sorting by name would reverse.
    // Files sharing a number, such as level07.json and level7.json, both stay, ordered by path.
    std::sort(found.begin(), found.end());
    std::vector<std::string> levels;
    for (auto& [number, path] : found) levels.push_back(path);

    const std::string scenePath = JoinPath(contentDir, "scenes/Game.json");
    std::string scene;
    // The order matters: the scene file is replaced only after it was read and its list was found,
    // and whichever step fails leaves its reason in `error`.
    if (!ReadWholeFile(scenePath, scene, error) || !ReplaceLevelList(scene, levels, error) ||
        !ReplaceFileAtomically(scenePath, scene, error)) {
        std::fprintf(stderr, "bloomrun generate: %s: %s\n", scenePath.c_str(), error.c_str());
        return 1;
    }
    if (!options.quiet) std::printf("%s: %zu level(s) in play order\n", scenePath.c_str(), levels.size());
    return 0;
}

}  // namespace bloom::app
