// Fuzz target: any bytes as an input recording (--replay). A recording that
// reads must write back to text that reads as the same events; a bad one is
// refused with its line. A crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto recording =
        bloom::InputRecording::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    if (!recording) return 0;
    auto again = bloom::InputRecording::Parse(recording->ToText(), "again.txt", error);
    if (!again || again->start() != recording->start() || again->events() != recording->events() ||
        again->frames() != recording->frames())
        __builtin_trap();
    return 0;
}
