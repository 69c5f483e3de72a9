// Sessions of one process share the plans read from a content folder, and
// never one that a file no longer matches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/SharedContent.h"
#include "engine/data/DataError.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/platform/TempFolder.h"

using namespace bloom;
using namespace bloom::app;

namespace {

void Write(const test::TempFolder& folder, const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(folder / path).parent_path());
    std::ofstream(folder / path, std::ios::binary) << text;
}

std::string Box(const std::string& mesh) {
    return R"({"objects": [{"name": "Box", "components": [{"type": "MeshRenderer", "mesh": ")" + mesh + R"("}]}]})";
}

std::string MeshOf(SharedContent& content, const std::string& path) {
    Scene scene;
    return scene.Instantiate(content.library().Get(path)).GetComponent<MeshRenderer>()->meshName;
}

}  // namespace

TEST(SharedContent, SessionsShareAFolderUntilAFileItReadChanges) {
    test::TempFolder folder, other;
    Write(folder, "prefabs/box.json", Box("Cube"));
    Write(other, "prefabs/box.json", Box("Cone"));

    auto first = SharedContent::Of(folder.path.string());
    EXPECT_EQ(MeshOf(*first, "prefabs/box.json"), "Cube");
    EXPECT_EQ(SharedContent::Of(folder.path.string()), first);

    // Another folder with the same names reads its own files.
    auto elsewhere = SharedContent::Of(other.path.string());
    EXPECT_NE(elsewhere, first);
    EXPECT_EQ(MeshOf(*elsewhere, "prefabs/box.json"), "Cone");

    // The same length, one letter else: read again.
    Write(folder, "prefabs/box.json", Box("Cuba"));
    auto edited = SharedContent::Of(folder.path.string());
    EXPECT_NE(edited, first);
    EXPECT_EQ(MeshOf(*edited, "prefabs/box.json"), "Cuba");
    EXPECT_EQ(MeshOf(*first, "prefabs/box.json"), "Cube") << "a session already playing keeps what it read";
    EXPECT_EQ(SharedContent::Of(folder.path.string()), edited);
}

// A level named by the scene's list is read only when played; were its file
// gone, a fresh read of the scene would refuse it, so a shared one must not serve.
TEST(SharedContent, AFileWaitingUnreadThatIsGoneIsNotServed) {
    test::TempFolder folder;
    Write(folder, "levels/one.json", Box("Cube"));
    Write(
        folder, "scenes/Game.json",
        R"({"objects": [{"name": "Levels", "components": [{"type": "LevelHandler", "allLevels": ["levels/one.json"]}]}]})");
    auto first = SharedContent::Of(folder.path.string());
    first->library().SceneDocument("scenes/Game.json");
    EXPECT_EQ(SharedContent::Of(folder.path.string()), first);

    std::filesystem::remove(folder / "levels/one.json");
    auto after = SharedContent::Of(folder.path.string());
    EXPECT_NE(after, first);
    try {
        after->library().SceneDocument("scenes/Game.json");
        ADD_FAILURE() << "a scene naming a missing level was read";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("levels/one.json"), std::string::npos) << e.what();
    }
}

// A bad file is never kept: each session that reads it hears why, naming file, object and field.
TEST(SharedContent, ABadFileIsReportedToEverySessionThatReadsIt) {
    test::TempFolder folder;
    Write(folder, "prefabs/bad.json",
          R"({"objects": [{"name": "Box", "components": [{"type": "MeshRenderer", "castShadow": 3}]}]})");
    for (int session = 0; session < 2; ++session) {
        auto content = SharedContent::Of(folder.path.string());
        try {
            content->library().Get("prefabs/bad.json");
            ADD_FAILURE() << "a bad prefab was read";
        } catch (const DataError& e) {
            const std::string what = e.what();
            for (const char* part : {"content/prefabs/bad.json", "Box", "MeshRenderer", "castShadow"})
                EXPECT_NE(what.find(part), std::string::npos) << what;
        }
    }
    Write(folder, "prefabs/bad.json", Box("Cube"));
    EXPECT_EQ(MeshOf(*SharedContent::Of(folder.path.string()), "prefabs/bad.json"), "Cube");
}
