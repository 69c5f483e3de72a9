// A small runner half built in code: the hand with its anchor, pose animator
// and collecting volume, bouquets, tagged trigger volumes, a level end read
// from scene data, and an event recorder. The level counts as running while
// the scene lives.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/core/Observe.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/GameManager.h"
#include "game/levelend/LevelEnd.h"
#include "game/register.h"
#include "game/stack/StackController.h"
#include "game/stack/StackObjectCollector.h"
#include "game/stack/StackObjects.h"

namespace bloom::test {

// Remembers the game-visible events of one kind ("phase", …) in order.
class EventLog : public ObserverSink {
public:
    explicit EventLog(std::string kind) : kind_(std::move(kind)) { Observe::SetSink(this); }
    ~EventLog() override { Observe::SetSink(nullptr); }
    void OnObserved(const ObservedEvent& e) override {
        if (e.kind == kind_) names.emplace_back(e.name);
    }
    bool Has(const std::string& name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
    std::vector<std::string> names;

private:
    std::string kind_;
};

// Every component type of the game, and content files held in memory: a
// multiplier cube and an earning box as the level end's templates.
struct GameContent {
    ComponentRegistry registry = [] {
        ComponentRegistry r;
        RegisterEngineComponents(r);
        RegisterGameComponents(r);
        return r;
    }();
    MemoryContentFiles files;
    PrefabLibrary library{files, registry};

    GameContent() {
        files.Set("prefabs/cube.json", R"({"objects": [{"id": "cube", "name": "Cube", "tag": "Multiplier",
          "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 3, 1]},
                         {"type": "MeshRenderer"}, {"type": "TextMesh"},
                         {"type": "ParticleSystem", "playOnAwake": false, "looping": false, "rateOverTime": 0,
                          "bursts": [{"time": 0, "count": 5}]},
                         {"type": "LevenEndTrigger", "col": "#cube", "mr": "#cube", "txt": "#cube",
                          "psReached": "#cube"}]}]})");
        files.Set("prefabs/box.json", R"({"objects": [{"id": "box", "name": "Box",
          "components": [{"type": "MeshRenderer"}, {"type": "TextMesh"},
                         {"type": "EarningBox", "mr": "#box", "txt": "#box"}]}]})");
    }
};

struct RunnerScene {
    static constexpr float kFrame = 1.0f / 60;
    // Far below the track, where the bouquets a test keeps apart from the stack wait.
    static constexpr Vec3 kAside{0, -50, 0};

    GameContent content;  // outlives the scene, which holds its prefabs
    Runtime rt;
    GameObject& anchorObj = rt.scene().CreateObject("StackAnchor");
    GameObject& handObj = rt.scene().CreateObject("Hand", &anchorObj.transform());
    Animator& anim = handObj.AddComponent<Animator>();
    StackController& hand = rt.scene().CreateObject("StackController").AddComponent<StackController>();
    std::vector<StackObjects*>& stack = hand.lsStacked;

    RunnerScene() {
        GameManager::isRunning = true;
        hand.parentPos = &anchorObj.transform();
        hand.handObj = &handObj;
        hand.animHand = &anim;
        anim.SetBool("Grab", true);
    }
    ~RunnerScene() { GameManager::isRunning = false; }

    // A level end at `z` with `endPoints` end points ("Point0", … far ahead), its anchors, the cube and box
    // templates and `fields` (more JSON members of the LevelEnd component, each followed by a comma).
    LevelEnd& LoadLevelEnd(float z, int endPoints,
                           const std::string& fields = R"("earningColors": [[1, 1, 1], [0, 0, 0]],)") {
        std::string points, ids;
        for (int i = 0; i < endPoints; ++i) {
            const std::string n = std::to_string(i);
            points += R"({"id": "p)" + n + R"(", "name": "Point)" + n + R"(", "position": [0, 0, )" +
                      std::to_string(200 + i) + "]},";
            ids += std::string(i ? ", " : "") + "\"#p" + n + "\"";
        }
        content.files.Set("levels/end.json", R"({"objects": [{"name": "LevelEnd", "position": [0, 0, )" +
                                                 std::to_string(z) + R"(], "components": [{"type": "LevelEnd", )" +
                                                 fields + R"("endPositions": [)" + ids + R"(],
            "prefabLevelEndTrigger": "prefabs/cube.json", "prefabEanringBox": "prefabs/box.json",
            "endPos": "#endPos", "handEndPos": "#hand", "endBoxesStartPos": "#boxes", "moneyPoses": "#money"}],
          "children": [)" + points + R"(
            {"id": "endPos", "position": [0, 0.5, 0]}, {"id": "hand", "position": [0.3, 2, 0]},
            {"id": "boxes"}, {"id": "money"}]}]})");
        GameObject& root = *LoadDocument(rt.scene(), content.library, "levels/end.json").at(0);
        return *root.GetComponent<LevelEnd>();
    }

    // A trigger volume of `size` at `pos` with `tag`.
    BoxCollider& Volume(const std::string& tag, Vec3 pos, Vec3 size = {1, 1, 1}, Transform* parent = nullptr) {
        GameObject& o = rt.scene().CreateObject(tag, parent);
        o.tag = tag;
        o.transform().SetLocalPosition(pos);
        auto& c = o.AddComponent<BoxCollider>();
        c.SetTrigger(true);
        c.SetSize(size);
        return c;
    }
    // A volume tagged `tag` with its collider off, so that it meets nothing by itself; for handing to a trigger
    // operation directly.
    BoxCollider& Aside(const std::string& tag) {
        BoxCollider& c = Volume(tag, kAside);
        c.SetEnabled(false);
        return c;
    }
    // A loose bouquet at `pos` with `looks` looks (one per kind).
    StackObjects& Bouquet(const std::string& name, Vec3 pos = {}, int looks = 0) {
        BoxCollider& c = Volume("StackedFlower", pos, {0.5f, 0.5f, 0.5f});
        GameObject& o = c.gameObject();
        o.name = name;
        auto& so = o.AddComponent<StackObjects>();
        so.col = &c;
        so.canCollect = true;
        for (int i = 0; i < looks; ++i) so.idObjects.push_back(&rt.scene().CreateObject("look", &o.transform()));
        return so;
    }
    // `n` bouquets collected in order, 1.6 apart ahead of the anchor.
    std::vector<StackObjects*> Stacked(int n) {
        std::vector<StackObjects*> out;
        for (int i = 0; i < n; ++i) {
            StackObjects& so = Bouquet(std::string(1, char('A' + i)), {0, 0, 1.6f * float(i)});
            so.OnCollected();
            out.push_back(&so);
        }
        return out;
    }
    // The hand's collecting volume on its anchor.
    void AddCollector() {
        BoxCollider& c = Volume("Untagged", {}, {1, 1, 1}, &anchorObj.transform());
        c.gameObject().AddComponent<StackObjectCollector>();
    }
    void Run(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) rt.Frame(kFrame);
    }
};

}  // namespace bloom::test
