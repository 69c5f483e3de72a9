// The one error bad scene data raises. Its message names the file, the object
// path and the field, and says what was expected, e.g.
//   content/levels/level1.json: Level1/Gate/Door: Door field "isGood": expected a boolean, got "yes"
#pragma once
#include <stdexcept>

namespace bloom {

struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace bloom
