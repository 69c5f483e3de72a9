// Reading the JSON text of a scene or prefab document. Every error the JSON
// library raises (bad syntax, a number beyond what a double holds) becomes a
// DataError naming the file, and nesting is limited: a value nested deeper than
// kMaxJsonDepth is refused while it is read, before any check, message or copy
// could walk it and run out of stack.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bloom {

// Containers inside containers a document may hold. The shipped content needs
// about 15; each object level of a document takes two (its entry and the
// "children" list).
constexpr int kMaxJsonDepth = 64;

// Parses `text`, the file shown as `shown` ("content/levels/level01.json").
// Throws DataError "<shown>: not valid JSON: …" or "<shown>: field "…": nested
// more than 64 deep" (the field is where the nesting begins).
nlohmann::json ParseJsonText(std::string_view text, const std::string& shown);

}  // namespace bloom
