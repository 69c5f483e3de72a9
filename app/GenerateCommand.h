// The `bloomrun generate --from N --count K --seed S` command: writes levels
// N .. N+K-1 (N of 7 or more: the first six are made by hand) into the content
// folder's levels/, then lists every level file there, in number order, as the
// scene "Game"'s play order. The same seed writes the same files byte for byte.
#pragma once
#include <string>
#include <vector>

#include "Options.h"

namespace bloom::app {

int RunGenerate(const Options& options);

// The scene text with its level list ("allLevels") replaced by `levels`
// (content paths), in the list's own indentation. False with `error` when the
// scene has no such list.
bool ReplaceLevelList(std::string& scene, const std::vector<std::string>& levels, std::string& error);

}  // namespace bloom::app
