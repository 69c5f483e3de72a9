// The `bloomrun generate --from N --count K --seed S` command: writes levels
// N .. N+K-1 (N of 7 or more: the first six are made by hand) into the content
// folder's levels/, then lists every level file there, in number order, as the
// scene "Game"'s play order. The same seed writes the same files byte for byte.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Options.h"

namespace bloom::app {

int RunGenerate(const Options& options);

// The number of a level file named "level<digits>.json"; none for any other
// name, and for a number too large to be a level's (such a file is not played).
std::optional<int> LevelNumber(std::string_view file);

// The scene text with its level list ("allLevels") replaced by `levels`
// (content paths), in the list's own indentation. False with `error` when the
// scene has no such list.
bool ReplaceLevelList(std::string& scene, const std::vector<std::string>& levels, std::string& error);

}  // namespace bloom::app
