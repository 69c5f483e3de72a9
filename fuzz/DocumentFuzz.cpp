// Fuzz target: any bytes as a level document, read and checked as the game
// reads a level (JSON, nesting, fields, references, prefabs, value checks),
// with the shipped scene and prefabs beside it. A refusal is the expected
// answer to bad data; a crash, a hang or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/platform/ContentFiles.h"
#include "game/register.h"

namespace {

struct Shipped {
    bloom::MemoryContentFiles files;
    bloom::ComponentRegistry registry;

    // Every content file in memory, so that each input reads no disk.
    Shipped() {
        namespace fs = std::filesystem;
        const fs::path root = fs::path(BLOOM_SOURCE_DIR) / "content";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            files.Set(entry.path().lexically_relative(root).generic_string(), text.str());
        }
        bloom::RegisterEngineComponents(registry);
        bloom::RegisterGameComponents(registry);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Shipped shipped;
    shipped.files.Set("levels/fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    // A fresh library per input, so that nothing read before is reused.
    bloom::PrefabLibrary library(shipped.files, shipped.registry);
    try {
        library.Get("levels/fuzz.json");
    } catch (const bloom::DataError&) {
    }
    return 0;
}
