#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/SceneLoader.h"
#include "engine/fx/MeshRenderer.h"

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

// Only a type's own copying constructor makes its copies: a derived type, or
// one registered with a maker of its own, is made by its maker and then set.
TEST(EngineComponents, CopiesComeOnlyFromATypesOwnCopyingConstructor) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    const ComponentType* plain = registry.Find("MeshRenderer");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->copy, nullptr);
    MeshRenderer from;
    from.meshName = "Cube";
    std::unique_ptr<Component> copy = plain->copy(from);
    EXPECT_EQ(copy->TypeName(), "MeshRenderer");
    EXPECT_EQ(static_cast<MeshRenderer&>(*copy).meshName, "Cube");
    EXPECT_EQ(registry.Find("SkinnedMeshRenderer")->copy, nullptr);

    ComponentRegistry own;
    own.Add<MeshRenderer>("MeshRenderer", [] {
        auto r = std::make_unique<MeshRenderer>();
        r->castShadow = true;
        return std::unique_ptr<Component>(std::move(r));
    });
    EXPECT_EQ(own.Find("MeshRenderer")->copy, nullptr);
}

namespace {

// The component as written back from an object made new with it and from one
// whose prefab's default component of `type` it overrides: building from a
// plan copies the checked values in one go, overriding sets them field by field.
std::pair<nlohmann::json, nlohmann::json> MadeAndOverridden(const std::string& type, const std::string& component) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    MemoryContentFiles files;
    PrefabLibrary library(files, registry);
    files.Set("prefabs/plain.json", R"({"objects": [{"name": "Plain", "components": [{"type": ")" + type + R"("}]}]})");
    files.Set("scenes/Both.json", R"({"objects": [{"name": "New", "components": [)" + component + R"(]},
      {"prefab": "prefabs/plain.json", "name": "Overridden", "components": [)" + component + "]}]}");
    Runtime rt;
    auto roots = LoadDocument(rt.scene(), library, "scenes/Both.json");
    if (roots.size() != 2) {
        ADD_FAILURE() << "built " << roots.size() << " roots";
        return {};
    }
    return {WriteDocument({roots[0]})["objects"][0]["components"][0],
            WriteDocument({roots[1]})["objects"][0]["components"][0]};
}

}  // namespace

// A renderer built new from a document copies the checked values in one go;
// one built by overriding a prefab's sets them field by field. Both must end
// with every field the document gives.
TEST(EngineComponents, MeshRendererCopiedFromItsPlanEqualsOneSetFieldByField) {
    const std::string renderer = R"({"type": "MeshRenderer", "mesh": "Sphere",
      "shape": {"kind": "Sweep", "points": [[1, 2], [3, 4]], "path": [[0, 0, 0], [0, 1, 0]], "radii": [0.5, 0.25],
                "colors": [[1, 0, 0], [0, 1, 0]], "size": [2, 3, 4], "radius": 0.3, "depth": 0.7, "segments": 9},
      "gradientBottom": [0.1, 0.2, 0.3], "gradientTop": [0.4, 0.5, 0.6],
      "material": {"color": [0.7, 0.8, 0.9], "floats": [{"name": "_Dissolve", "value": 0.5}]},
      "castShadow": true, "outline": true})";
    auto [made, overridden] = MadeAndOverridden("MeshRenderer", renderer);
    EXPECT_EQ(made, overridden);
    EXPECT_TRUE(made["outline"].get<bool>());
    EXPECT_EQ(made["shape"]["segments"], 9);
}

// The colliders are built from their checked values in one go too: one made
// new and one set over a prefab's default collider end with the same values,
// every listed field away from its default.
TEST(EngineComponents, CollidersCopiedFromTheirPlansEqualOnesSetFieldByField) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    const std::pair<std::string, std::string> cases[] = {
        {"SphereCollider", R"({"type": "SphereCollider", "isTrigger": true, "center": [0, 0.5, -1], "radius": 0.45})"},
        {"BoxCollider", R"({"type": "BoxCollider", "isTrigger": true, "center": [1, 2, 3], "size": [0.5, 4, 6]})"},
    };
    for (const auto& [type, collider] : cases) {
        SCOPED_TRACE(type);
        ASSERT_NE(registry.Find(type)->copy, nullptr);
        auto [made, overridden] = MadeAndOverridden(type, collider);
        EXPECT_EQ(made, overridden);
        EXPECT_TRUE(made["isTrigger"].get<bool>());
        EXPECT_EQ(made["center"], nlohmann::json::parse(collider)["center"]);
    }
}
