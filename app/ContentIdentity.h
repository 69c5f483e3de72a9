// The identity of a content folder: a 64-bit FNV-1a hash, as 16 hex digits, of
// every file under it (its path relative to the folder and its bytes, in path
// order). A recording names the content it was played on, so a replay on other
// content stops with a clear error instead of drifting away from the run.
#pragma once
#include <string>

namespace bloom::app {

// Throws std::runtime_error naming the file when one cannot be read.
std::string ContentIdentity(const std::string& folder);

}  // namespace bloom::app
