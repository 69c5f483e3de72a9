// Prints scene objects back to document JSON through the same field listings
// the loader reads, so that what is printed loads again as it was.
#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "../scene/GameObject.h"

namespace bloom {

// A document {"objects": [...]} for these roots and everything under them.
// Objects that printed references or event lists name get an "id" made from
// their name (unique within the document); references to objects outside
// the printed trees, and event entries that are plain functions, are left out
// (null). Positions, rotations (Euler degrees) and scales are local.
nlohmann::json WriteDocument(const std::vector<GameObject*>& roots);

}  // namespace bloom
