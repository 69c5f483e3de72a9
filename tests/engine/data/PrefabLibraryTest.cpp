/*
 * Tests how prefabs and scenes are read, kept and built. Most tests put document text into
 * content.files and ask content.library for a prefab or a scene, which it reads once and then
 * hands out again by reference; objects are then made in a Scene and their references checked.
 * Failure is covered as closely as success: bad paths, a prefab inside itself, and documents that
 * are wrong at first and mended later. One test works on a real temporary folder with symbolic
 * links instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "engine/data/DataError.h"
#include "engine/data/Document.h"
#include "engine/data/SceneLoader.h"

using namespace bloom;
using namespace bloom::test;

namespace {

// A gate whose root behaviour points at its own door child.
const char* kGate = R"({"objects": [{"name": "Gate", "tag": "Gate",
  "components": [{"type": "Everything", "marker": "#door", "target": "#door", "count": 1}],
  "children": [{"id": "door", "name": "Door", "position": [0, 1, 0], "components": [{"type": "Marker", "value": 5}]}]}]})";

}  // namespace

TEST(PrefabLibrary, InstancesKeepTheirInternalReferencesApart) {
    Content content;
    content.files.Set("prefabs/gate.json", kGate);
    Scene scene;
    const Prefab& gate = content.library.Get("prefabs/gate.json");
    EXPECT_EQ(&gate, &content.library.Get("prefabs/gate.json"));  // read once

    GameObject& a = scene.Instantiate(gate);
    GameObject& b = scene.Instantiate(gate);
    auto* ea = a.GetComponent<Everything>();
    auto* eb = b.GetComponent<Everything>();
    // "#door" is resolved anew for each instance, so each gate points at the door among its own
    // children and not at the prefab's or the other gate's.
    EXPECT_EQ(ea->marker, a.transform().GetChild(0)->gameObject().GetComponent<Marker>());
    EXPECT_EQ(eb->marker, b.transform().GetChild(0)->gameObject().GetComponent<Marker>());
    EXPECT_NE(ea->marker, eb->marker);
    EXPECT_TRUE(ea->markerSetAtAwake);
    EXPECT_EQ(a.tag, "Gate");
}

TEST(PrefabLibrary, SceneEntryOverridesNameTransformAndRootFields) {
    Content content;
    content.files.Set("prefabs/gate.json", kGate);
    // A component entry whose type the prefab's root already has sets the given fields on that
    // component and leaves the others alone. That is why count is still 1 below, although this
    // entry gives only isGood.
    content.files.Set("levels/one.json", R"({"objects": [
      {"id": "g", "prefab": "prefabs/gate.json", "name": "Gate1", "position": [0, 0, 40], "active": false,
       "components": [{"type": "Everything", "isGood": true}]},
      {"name": "Watcher", "components": [{"type": "Everything", "target": "#g", "buddy": "#g"}]}]})");
    Scene scene;
    auto roots = LoadDocument(scene, content.library, "levels/one.json");
    GameObject& gate = *roots[0];
    EXPECT_EQ(gate.name, "Gate1");
    EXPECT_EQ(gate.tag, "Gate");  // not given: the prefab's
    EXPECT_EQ(gate.transform().localPosition(), Vec3(0, 0, 40));
    EXPECT_FALSE(gate.activeSelf());
    auto* e = gate.GetComponent<Everything>();
    EXPECT_TRUE(e->isGood);
    EXPECT_EQ(e->count, 1);  // the prefab's value stays
    EXPECT_NE(e->marker, nullptr);
    // An id given to a prefab entry stands for the root object of the instance, so "#g" works from
    // another object of the scene as for any plain object.
    EXPECT_EQ(roots[1]->GetComponent<Everything>()->buddy, &gate);

    // The prefab root has no Marker, so a Marker reference to it is refused.
    content.files.Set("levels/two.json", R"({"objects": [{"id": "g", "prefab": "prefabs/gate.json"},
      {"name": "W", "components": [{"type": "Everything", "marker": "#g"}]}]})");
    EXPECT_THROW(LoadDocument(scene, content.library, "levels/two.json"), DataError);
}

TEST(PrefabLibrary, PrefabMayNameItselfAsAFieldButNotContainItself) {
    Content content;
    content.files.Set(
        "prefabs/spawner.json",
        R"({"objects": [{"name": "S", "components": [{"type": "Everything", "prefab": "prefabs/spawner.json"}]}]})");
    const Prefab& s = content.library.Get("prefabs/spawner.json");
    Scene scene;
    // Naming a prefab in a field only stores a pointer to it. The self-reference leads back to the
    // one prefab that Get returned, rather than reading the document again and again.
    EXPECT_EQ(scene.Instantiate(s).GetComponent<Everything>()->prefab, &s);

    // A prefab among the children is part of the contents, so building this one would never end.
    // It has to be refused while it is being read.
    content.files.Set("prefabs/loop.json",
                      R"({"objects": [{"name": "L", "children": [{"prefab": "prefabs/loop.json"}]}]})");
    try {
        content.library.Get("prefabs/loop.json");
        ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
        // The whole message is compared: it must name the file, the place in the object tree and
        // the field, so that an author can find the entry.
        EXPECT_EQ(
            std::string(e.what()),
            R"(content/prefabs/loop.json: L/children[0]: field "prefab": prefab "prefabs/loop.json" contains itself)");
    }
}

TEST(PrefabLibrary, RefusesPathsThatCouldLeaveTheContentFolder) {
    Content content;
    content.files.Set("prefabs/gate.json", kGate);
    // Some of these would still lead to the real file, such as "./prefabs/gate.json" and
    // "prefabs//gate.json". They are refused all the same: a content path has one plain spelling.
    for (const char* path : {"../gate.json", "prefabs/../../gate.json", "/prefabs/gate.json", "prefabs\\gate.json",
                             "C:/gate.json", "./prefabs/gate.json", "prefabs//gate.json", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(IsContentPath(path));
        EXPECT_THROW(content.library.Get(path), DataError);
    }
    EXPECT_TRUE(IsContentPath("prefabs/gate.json"));
}

TEST(DiskContentFiles, ReadsInsideItsFolderOnlyEvenThroughLinks) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path base = fs::temp_directory_path() / ("bloom-content-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same id may have left, since create_symlink throws if
    // the link already exists.
    fs::remove_all(base);
    fs::create_directories(base / "content" / "prefabs");
    // The unnamed stream is destroyed at the end of the statement, which writes the text out and
    // closes the file before anything reads it.
    std::ofstream(base / "content" / "prefabs" / "a.json") << "inside";
    std::ofstream(base / "secret.json") << "outside";
    fs::create_symlink(base / "secret.json", base / "content" / "prefabs" / "link.json");
    fs::create_symlink(base / "content" / "prefabs" / "a.json", base / "content" / "prefabs" / "near.json");
    fs::create_symlink(base / "content" / "prefabs", base / "content" / "alias");
    // Leads from inside the folder to its parent. "up/secret.json" has no ".." in it, so only
    // following the link shows that it ends outside.
    fs::create_symlink(base, base / "content" / "up");
    fs::create_symlink(base / "nowhere.json", base / "content" / "prefabs" / "broken.json");
    // The content folder may itself be reached through a link. Files in it must then still count
    // as inside, so each check below runs for both spellings of the folder.
    fs::create_symlink(base / "content", base / "linked-content");

    for (const fs::path& folder : {base / "content", base / "linked-content"}) {
        SCOPED_TRACE(folder.string());
        DiskContentFiles files(folder.string());
        EXPECT_EQ(files.Read("prefabs/a.json"), "inside");
        EXPECT_EQ(files.Read("prefabs/near.json"), "inside");  // a link that stays inside is followed
        EXPECT_EQ(files.Read("alias/a.json"), "inside");
        EXPECT_TRUE(files.Exists("alias/near.json"));
        EXPECT_EQ(files.Read("../secret.json"), std::nullopt);
        EXPECT_EQ(files.Read("prefabs/link.json"), std::nullopt);
        EXPECT_EQ(files.Read("up/secret.json"), std::nullopt);
        EXPECT_FALSE(files.Exists("up/secret.json"));
        EXPECT_EQ(files.Read("prefabs/broken.json"), std::nullopt);
        EXPECT_EQ(files.Read("prefabs/missing.json"), std::nullopt);
        EXPECT_EQ(files.Read("missing/a.json"), std::nullopt);
        EXPECT_EQ(files.Read("prefabs"), std::nullopt);  // a folder is not a file
        EXPECT_FALSE(files.Exists("prefabs"));
        EXPECT_EQ(files.Read("prefabs/a.json/a.json"), std::nullopt);  // nor a file a folder
        // A folder already looked at still leads through links only inside, and again when asked twice.
        EXPECT_EQ(files.Read("prefabs/link.json"), std::nullopt);
        EXPECT_EQ(files.Read("alias/a.json"), "inside");
        EXPECT_EQ(files.Read("up/secret.json"), std::nullopt);
    }
    // A file is read whole, however long, and an empty one is empty text.
    const std::string longText(300000, 'x');
    std::ofstream(base / "content" / "prefabs" / "long.json") << longText;
    std::ofstream(base / "content" / "prefabs" / "empty.json");
    DiskContentFiles files((base / "content").string());
    EXPECT_EQ(files.Read("prefabs/long.json"), longText);
    // An empty optional doesn't equal "", so this also tells an empty file from one that couldn't
    // be read.
    EXPECT_EQ(files.Read("prefabs/empty.json"), "");
    // remove_all deletes links themselves and doesn't follow them, so "up", which points back at
    // this folder, causes no endless walk.
    fs::remove_all(base);
}

TEST(PrefabLibrary, FailedReadLeavesNoPrefabPointingAtTheBadOne) {
    Content content;
    // b is read (and would be kept) while a is being read; a then fails.
    content.files.Set("prefabs/a.json", R"({"objects": [{"name": "A", "components": [
      {"type": "Everything", "prefab": "prefabs/b.json", "count": "many"}]}]})");
    content.files.Set(
        "prefabs/b.json",
        R"({"objects": [{"name": "B", "components": [{"type": "Everything", "prefab": "prefabs/a.json"}]}]})");
    EXPECT_THROW(content.library.Get("prefabs/a.json"), DataError);

    content.files.Set("prefabs/a.json", R"({"objects": [{"name": "A", "components": [
      {"type": "Everything", "prefab": "prefabs/b.json"}]}]})");
    const Prefab& a = content.library.Get("prefabs/a.json");
    const Prefab& b = content.library.Get("prefabs/b.json");
    Scene scene;
    // Had b been kept from the failed read, its field would still point at the discarded a. Equal
    // addresses show that b belongs to the second, good reading.
    EXPECT_EQ(scene.Instantiate(b).GetComponent<Everything>()->prefab, &a);
}

// A library serves later runs only while every file it read says the same: a
// changed byte anywhere (the length kept) tells it apart.
TEST(PrefabLibrary, UnchangedWhileEveryFileItReadHasTheSameText) {
    Content content;
    content.files.Set("prefabs/gate.json", kGate);
    content.files.Set("scenes/Main.json", R"({"objects": [{"prefab": "prefabs/gate.json", "name": "G"}]})");
    const Document& scene = content.library.SceneDocument("scenes/Main.json");
    EXPECT_EQ(&scene, &content.library.SceneDocument("scenes/Main.json"));  // read once
    EXPECT_TRUE(content.library.Unchanged());

    content.files.Set("prefabs/gate.json", kGate);  // written again, the same
    EXPECT_TRUE(content.library.Unchanged());
    std::string edited = kGate;
    edited.replace(edited.find("\"value\": 5"), 11, "\"value\": 6");
    content.files.Set("prefabs/gate.json", edited);
    EXPECT_FALSE(content.library.Unchanged());
    content.files.Set("prefabs/gate.json", kGate);
    // Putting the first text back makes the answer true again, so it follows from the present
    // texts and not from a mark left by an earlier change.
    EXPECT_TRUE(content.library.Unchanged());
    content.files.Set("scenes/Main.json", R"({"objects": [{"prefab": "prefabs/gate.json", "name": "H"}]})");
    // The prefab has its first text again, and only the scene's own text differs, G to H. The
    // scene file counts as well as the prefabs it uses.
    EXPECT_FALSE(content.library.Unchanged());
}

// A bad scene is not kept: each ask reads it again and reports it again.
TEST(PrefabLibrary, BadSceneIsReportedAtEachAskAndReadOnceMended) {
    Content content;
    content.files.Set("scenes/Main.json",
                      R"({"objects": [{"name": "A", "components": [{"type": "Marker", "value": "x"}]}]})");
    // The second ask must throw just like the first. If the failed scene had been kept, it would
    // return a document and reach ADD_FAILURE.
    for (int ask = 0; ask < 2; ++ask) {
        try {
            content.library.SceneDocument("scenes/Main.json");
            ADD_FAILURE() << "a bad scene was read";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("content/scenes/Main.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("value"), std::string::npos) << e.what();
        }
    }
    // A path that climbs out of the folder and a file that doesn't exist are reported with the
    // same exception type as bad content, so a caller has one thing to catch.
    EXPECT_THROW(content.library.SceneDocument("../Main.json"), DataError);
    EXPECT_THROW(content.library.SceneDocument("scenes/None.json"), DataError);
    content.files.Set("scenes/Main.json",
                      R"({"objects": [{"name": "A", "components": [{"type": "Marker", "value": 3}]}]})");
    Scene scene;
    // The same library that refused this scene now reads the mended text, with no need to reset
    // it. at(0) throws if no root was built, where [0] would be undefined.
    auto roots = content.library.SceneDocument("scenes/Main.json").Build(scene, nullptr);
    EXPECT_EQ(roots.at(0)->GetComponent<Marker>()->value, 3);
}
