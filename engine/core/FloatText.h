// Floats as text and back, the same on every host: the shortest decimal that
// reads back as the same float, and a strict whole-word parse. (Not every
// standard library the game builds with has float to_chars/from_chars.)
#pragma once
#include <string_view>

namespace bloom {

// Writes the shortest text that reads back as `value` into `out` (at least 32
// chars) and returns its length; "nan", "inf" and "-inf" for the non-finite.
int FormatFloat(float value, char* out);

// Reads all of `text` as one float; false (and `out` unchanged) if any of it
// is not part of the number, or it is empty.
bool ParseFloat(std::string_view text, float& out);

}  // namespace bloom
