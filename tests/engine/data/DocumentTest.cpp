/*
 * Loads scene documents from in-memory content files and checks the objects they build, the
 * messages they fail with and the JSON written back from them. Fixture holds one set of content
 * files and one scene; its Load() stores a text as a level and reads it through LoadDocument,
 * which returns the root objects or throws DataError. The round trip feeds WriteDocument's output
 * to a second fixture, and the failure tables use a new one per case. The last test goes through
 * Runtime, where a scene is asked for by name.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/Runtime.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/SceneLoader.h"

using namespace bloom;
using namespace bloom::test;
using nlohmann::json;

namespace {

// kScene names this document as prefabs/flower.json, so a test that loads kScene has to store it
// under that path as well.
const char* kFlower = R"({"objects": [{"name": "Flower", "components": [{"type": "Marker", "value": 7}]}]})";

// One object of each kind of field, plus the objects its references name.
const char* kScene = R"({"objects": [
  {"id": "root", "name": "Root", "tag": "Player", "layer": "Water", "position": [1, 2, 3],
   "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"type": "Everything", "isGood": true, "count": 3, "speed": 0.5, "label": "hi",
     "offset": [1, 2], "dir": [0, 0, 1], "turn": [0, 90, 0], "tint": [1, 0, 0],
     "names": ["a", "b"], "weights": [1, 2, 3], "buddy": "#hand", "target": "#hand", "marker": "#hand",
     "points": ["#root", "#hand"], "prefab": "prefabs/flower.json", "prefabs": ["prefabs/flower.json", null],
     "mode": "Joystick", "rule": {"name": "x", "weight": 2},
     "rules": [{"name": "r0"}, {"name": "r1", "weight": 0.25}],
     "onHit": [{"target": "#root", "component": "Everything", "op": "Add", "arg": 4}]}],
   "children": [
     {"id": "hand", "name": "Hand", "active": false, "components": [{"type": "Marker", "value": 9}]}]}
]})";

// Content is declared before the scene and so destroyed after it: objects in the scene may hold
// pointers to prefabs that came from the library.
struct Fixture {
    Content content;
    Scene scene;
    Fixture() {
        content.files.Set("prefabs/flower.json", kFlower);
        content.files.Set("scenes/Main.json", kScene);
    }
    // Stores the text under a fixed path and loads it from there, which is why the expected
    // messages below begin with content/levels/test.json. A DataError passes through to the
    // caller.
    std::vector<GameObject*> Load(const std::string& text) {
        content.files.Set("levels/test.json", text);
        return LoadDocument(scene, content.library, "levels/test.json");
    }
};

}  // namespace

// The root's fields name "#hand" although the object with that id comes later in the text, so
// references have to work forwards as well as back to the root itself.
TEST(SceneData, LoadsEveryKindOfFieldAndSetsReferencesBeforeAwake) {
    Fixture f;
    // at(0) throws on an empty result instead of reading past it. The returned vector is a
    // temporary, but it holds just pointers, so the reference stays good while the fixture's scene
    // lives.
    GameObject& root = *LoadDocument(f.scene, f.content.library, "scenes/Main.json").at(0);
    GameObject& hand = root.transform().GetChild(0)->gameObject();
    EXPECT_EQ(root.name, "Root");
    EXPECT_EQ(root.tag, "Player");
    // The document gives the layer by name; the object holds its number.
    EXPECT_EQ(root.layer, 4);
    EXPECT_EQ(root.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(root.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(root.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(hand.name, "Hand");
    EXPECT_FALSE(hand.activeSelf());

    auto& e = *root.GetComponent<Everything>();
    EXPECT_TRUE(e.isGood);
    EXPECT_EQ(e.count, 3);
    EXPECT_FLOAT_EQ(e.speed, 0.5f);
    EXPECT_EQ(e.label, "hi");
    EXPECT_EQ(e.offset, Vec2(1, 2));
    EXPECT_EQ(e.dir, Vec3(0, 0, 1));
    // Judged by its effect: a quarter turn about y carries forward onto +x, so the test needn't
    // know how the rotation is stored.
    EXPECT_NEAR((e.turn * Vec3::Forward()).x, 1, 1e-5);
    // The document gives three numbers for the tint; alpha is filled in as 1.
    EXPECT_EQ(e.tint, Color(1, 0, 0, 1));
    EXPECT_EQ(e.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e.weights, (std::array<float, 3>{1, 2, 3}));
    // The same "#hand" gives an object, a transform or a component here, depending on the type of
    // the field that holds it.
    EXPECT_EQ(e.buddy, &hand);
    EXPECT_EQ(e.target, &hand.transform());
    EXPECT_EQ(e.marker, hand.GetComponent<Marker>());
    EXPECT_EQ(e.points, (std::vector<Transform*>{&root.transform(), &hand.transform()}));
    ASSERT_NE(e.prefab, nullptr);
    EXPECT_EQ(e.prefab->name(), "prefabs/flower.json");
    // The same path named twice gives the same Prefab pointer, and a null entry keeps its place in
    // the list.
    EXPECT_EQ(e.prefabs, (std::vector<const Prefab*>{e.prefab, nullptr}));
    EXPECT_EQ(e.mode, Mode::Joystick);
    EXPECT_EQ(e.rule.name, "x");
    ASSERT_EQ(e.rules.size(), 2u);
    EXPECT_FLOAT_EQ(e.rules[0].weight, 1);  // missing fields keep their default
    EXPECT_FLOAT_EQ(e.rules[1].weight, 0.25f);
    EXPECT_TRUE(e.markerSetAtAwake);
    // Invoking the event shows that target, component, operation and argument were bound together:
    // Add on the root's Everything receives 4 and logs it.
    e.onHit.Invoke();
    EXPECT_EQ(e.log, std::vector<std::string>{"Add 4"});
    EXPECT_EQ(hand.GetComponent<Marker>()->value, 9);
}

// The first listing is compared with a listing of its own reload, not with kScene, because the
// writer may spell things differently, as it does with ids.
TEST(SceneData, RoundTripsThroughTheFieldListing) {
    Fixture f;
    auto roots = LoadDocument(f.scene, f.content.library, "scenes/Main.json");
    json first = WriteDocument(roots);

    // A second fixture brings its own scene and library, so the reload can lean on nothing but the
    // printed text.
    Fixture g;
    auto again = g.Load(first.dump());
    json second = WriteDocument(again);
    EXPECT_EQ(first, second) << first.dump(2) << "\n" << second.dump(2);

    // What was printed is the document's content, not just something stable.
    const json& e = first["objects"][0]["components"][0];
    // The source says "#hand"; the written reference is "#Hand", matching the object's name.
    EXPECT_EQ(e["buddy"], "#Hand");
    // 0.5 and 0.25 are exact in binary, so a float written out as JSON equals these literals
    // without a tolerance.
    EXPECT_EQ(e["speed"], 0.5);
    EXPECT_EQ(e["rules"][1]["weight"], 0.25);
    EXPECT_EQ(e["mode"], "Joystick");
    EXPECT_EQ(e["prefab"], "prefabs/flower.json");
    // Each inner list is a pair that starts with a string, so nlohmann builds an object from them,
    // not an array of arrays.
    EXPECT_EQ(e["onHit"][0], json({{"target", "#Root"}, {"component", "Everything"}, {"op", "Add"}, {"arg", 4}}));
    EXPECT_EQ(first["objects"][0]["layer"], "Water");
    // The load test allows the angle an error of 1e-3, but the written one must equal 90 exactly.
    EXPECT_EQ(first["objects"][0]["rotation"], json({0, 90, 0}));
    EXPECT_EQ(first["objects"][0]["children"][0]["active"], false);
}

// Messages are compared whole, so a change of wording in the loader has to be made here too. They
// give the file, the object's path from its root and the field down to the element, as in A/B and
// points[1].
TEST(SceneData, BadDocumentGivesOneMessageAndBuildsNothing) {
    // A good object first in each case shows that nothing of a failing document is built.
    const std::string good = R"({"name": "Fine", "components": [{"type": "Marker"}]}, )";
    struct Case {
        const char* what;
        std::string objects;  // the entries after `good`
        const char* message;
    };
    // An entry without a name is reported by its place: objects[1], since the good object is
    // objects[0]. A fault inside a prefab names the prefab's own file, not the level that uses it.
    // With both zz and yy unknown, yy is reported though zz stands first in the text.
    const Case cases[] = {
        {"wrong type", R"({"name": "Door", "components": [{"type": "Everything", "isGood": "yes"}]})",
         R"(content/levels/test.json: Door: Everything field "isGood": expected a boolean, got "yes")"},
        {"not an integer", R"({"name": "A", "components": [{"type": "Everything", "count": 1.5}]})",
         R"(content/levels/test.json: A: Everything field "count": expected an integer, got 1.5)"},
        {"short vector", R"({"name": "A", "position": [1, 2]})",
         R"(content/levels/test.json: A: field "position": expected 3 numbers [x, y, z], got [1,2])"},
        {"unknown component", R"({"name": "A", "components": [{"type": "Marker"}, {"type": "Nope"}]})",
         R"(content/levels/test.json: A: field "components[1].type": unknown component type "Nope")"},
        {"unknown component field", R"({"name": "A", "components": [{"type": "Marker", "valeu": 1}]})",
         R"(content/levels/test.json: A: Marker field "valeu": unknown field)"},
        {"unknown object field", R"({"name": "A", "colour": [1, 1, 1]})",
         R"(content/levels/test.json: A: field "colour": unknown field)"},
        {"unknown id", R"({"name": "A", "components": [{"type": "Everything", "buddy": "#ghost"}]})",
         R"(content/levels/test.json: A: Everything field "buddy": no object with id "ghost" in this document)"},
        {"not a reference", R"({"name": "A", "components": [{"type": "Everything", "buddy": "ghost"}]})",
         R"(content/levels/test.json: A: Everything field "buddy": expected a reference "#id", got "ghost")"},
        {"target lacks component",
         R"({"id": "a", "name": "A", "components": [{"type": "Everything", "marker": "#a"}]})",
         R"(content/levels/test.json: A: Everything field "marker": "#a" has no Marker)"},
        {"reference in a list",
         R"({"id": "a", "name": "A", "children": [{"name": "B", "components": [{"type": "Everything", "points": ["#a", "#b"]}]}]})",
         R"(content/levels/test.json: A/B: Everything field "points[1]": no object with id "b" in this document)"},
        {"nested record", R"({"name": "A", "components": [{"type": "Everything", "rules": [{}, {"weight": "x"}]}]})",
         R"(content/levels/test.json: A: Everything field "rules[1].weight": expected a number, got "x")"},
        {"unknown record field", R"({"name": "A", "components": [{"type": "Everything", "rule": {"nam": "x"}}]})",
         R"(content/levels/test.json: A: Everything field "rule.nam": unknown field)"},
        {"enum name", R"({"name": "A", "components": [{"type": "Everything", "mode": "Fly"}]})",
         R"(content/levels/test.json: A: Everything field "mode": expected one of "Core", "Joystick", "SecondaryMechanic", got "Fly")"},
        {"fixed list length", R"({"name": "A", "components": [{"type": "Everything", "weights": [1]}]})",
         R"(content/levels/test.json: A: Everything field "weights": expected a list of 3 values, got 1)"},
        {"prefab outside content",
         R"({"name": "A", "components": [{"type": "Everything", "prefab": "../secret.json"}]})",
         R"(content/levels/test.json: A: Everything field "prefab": "../secret.json" is not a path inside the content folder)"},
        {"in-place prefab outside content", R"({"prefab": "/etc/passwd"})",
         R"(content/levels/test.json: objects[1]: field "prefab": "/etc/passwd" is not a path inside the content folder)"},
        {"missing prefab", R"({"name": "A", "prefab": "prefabs/none.json"})",
         R"(content/levels/test.json: A: field "prefab": no content file "content/prefabs/none.json")"},
        {"bad prefab document", R"({"name": "A", "prefab": "prefabs/broken.json"})",
         R"(content/prefabs/broken.json: Broken: Marker field "value": expected an integer, got true)"},
        {"event op",
         R"({"id": "a", "name": "A", "components": [{"type": "Everything", "onHit": [{"target": "#a", "component": "Everything", "op": "Jump"}]}]})",
         R"(content/levels/test.json: A: Everything field "onHit[0].op": Everything has no operation "Jump")"},
        {"event argument",
         R"({"id": "a", "name": "A", "components": [{"type": "Everything", "onHit": [{"target": "#a", "component": "Everything", "op": "Flag", "arg": 1}]}]})",
         R"(content/levels/test.json: A: Everything field "onHit[0].arg": Everything.Flag takes a boolean, got 1)"},
        {"event target lacks component",
         R"({"id": "b", "name": "B", "components": [{"type": "Marker"}]}, {"name": "A", "components": [{"type": "Everything", "onHit": [{"target": "#b", "component": "Everything", "op": "Bump"}]}]})",
         R"(content/levels/test.json: A: Everything field "onHit[0].target": "#b" has no Everything)"},
        {"duplicate id", R"({"id": "a", "name": "A"}, {"id": "a", "name": "B"})",
         R"(content/levels/test.json: B: field "id": id "a" is used twice in this document)"},
        {"unknown field beside a key given twice",
         R"({"name": "A", "components": [{"type": "Marker", "value": 1, "value": 2, "zz": 0, "yy": 0}]})",
         R"(content/levels/test.json: A: Marker field "yy": unknown field)"},
        {"unknown key of an entry", R"({"name": "A", "type": "Marker"})",
         R"(content/levels/test.json: A: field "type": unknown field)"},
        {"layer", R"({"name": "A", "layer": "Nowhere"})",
         R"(content/levels/test.json: A: field "layer": expected a layer name such as "Default", got "Nowhere")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the check for an empty scene can't see objects left by an
        // earlier one.
        Fixture f;
        // Stored for every case though just one names it: the others still have to give their own
        // message with this file present.
        f.content.files.Set("prefabs/broken.json",
                            R"({"objects": [{"name": "Broken", "components": [{"type": "Marker", "value": true}]}]})");
        try {
            // `good` ends in a comma, so the case's text follows as further list entries; a case
            // may hold several, as the duplicate id one does.
            f.Load(R"({"objects": [)" + good + c.objects + "]}");
            // Reached when nothing was thrown. It records the failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Stands outside the try, so it is checked whether the load threw or returned.
        EXPECT_TRUE(f.scene.objects().empty());
    }
}

TEST(SceneData, DocumentThatIsNotJsonOrHasNoObjectsIsRefused) {
    // Each pair is the document's text and the start of its message. The last document has a
    // valid, empty object list and is still refused for its extra key.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"objects\": [", "content/levels/test.json: not valid JSON: "},
        {"[]", "content/levels/test.json: field \"objects\": expected a document"},
        {"{\"objects\": {}}", "content/levels/test.json: field \"objects\": expected a list of objects, got {}"},
        {"{\"objects\": [], \"extra\": 1}", "content/levels/test.json: field \"extra\": unknown field"},
    };
    for (auto [text, start] : cases) {
        SCOPED_TRACE(text);
        Fixture f;
        try {
            f.Load(text);
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            // rfind from position 0 can match only at the very start, so this is a prefix test.
            // The rest is left open because the first message goes on after its colon.
            EXPECT_EQ(std::string(e.what()).rfind(start, 0), 0u) << e.what();
        }
    }
}

TEST(SceneData, RuntimeLoadsScenesByNameFromTheContentFolder) {
    // Declared before the runtime, so the library outlives the loader that is built on it.
    Content content;
    content.files.Set("prefabs/flower.json", kFlower);
    content.files.Set("scenes/Main.json", kScene);
    Runtime rt;
    rt.SetSceneLoader(MakeSceneLoader(content.library));
    // "Main" stands for scenes/Main.json. The objects can be found as soon as the call returns,
    // with no frame run in between.
    rt.LoadScene("Main");
    GameObject* root = rt.scene().Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->GetComponent<Everything>()->markerSetAtAwake);
    // Followed as a path from the scenes folder, this name leads back to Main.json itself, yet it
    // is refused: a scene name may not climb out of its folder.
    EXPECT_THROW(rt.LoadScene("../scenes/Main"), DataError);
}
