#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/SceneLoader.h"

using namespace bloom;

// Every engine type answers to its registered name, and its default values
// print and load back as they were.
TEST(EngineComponents, EachTypeRoundTripsItsDefaultsUnderItsName) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    MemoryContentFiles files;
    PrefabLibrary library(files, registry);
    for (const auto& [name, type] : registry.types()) {
        SCOPED_TRACE(name);
        Runtime rt;
        GameObject& obj = rt.scene().CreateObject("Thing");
        EXPECT_EQ(obj.AddComponent(type.make()).TypeName(), name);
        nlohmann::json first = WriteDocument({&obj});

        files.Set("scenes/" + name + ".json", first.dump());
        Runtime again;
        auto roots = LoadDocument(again.scene(), library, "scenes/" + name + ".json");
        EXPECT_EQ(WriteDocument(roots), first);
    }
}
