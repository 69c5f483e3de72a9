// Small components that list one field of every kind, for the scene data tests.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/EventList.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/scene/Scene.h"

namespace bloom::test {

// Declares components whose Fields methods hand members to a visitor by reference under string
// keys. Everything also records what happens to it: Awake notes whether a reference was set, and
// its small methods append to a log. MakeRegistry ties type and operation names to these classes,
// and Content builds a prefab library over such a registry and a set of in-memory files.
enum class Mode { Core, Joystick, SecondaryMechanic };

struct Rule {
    std::string name;
    float weight = 1;
    void Fields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("weight", weight);
    }
};

struct Marker : Component {
    int value = 0;
    std::string_view TypeName() const override { return "Marker"; }
    void Fields(FieldVisitor& v) override { v.Field("value", value); }
};

struct Everything : Behaviour {
    bool isGood = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 offset;
    Vec3 dir;
    Quat turn;
    Color tint;
    std::vector<std::string> names;
    // The braces zero the three floats; a plain std::array member would start with indeterminate
    // values.
    std::array<float, 3> weights{};
    GameObject* buddy = nullptr;
    Transform* target = nullptr;
    Marker* marker = nullptr;
    std::vector<Transform*> points;
    const Prefab* prefab = nullptr;
    std::vector<const Prefab*> prefabs;
    Mode mode = Mode::Core;
    Rule rule;
    std::vector<Rule> rules;
    EventList onHit;

    // What Awake saw, to show references are set before objects wake.
    bool markerSetAtAwake = false;
    // One line per operation call, in call order. Like markerSetAtAwake it is not listed in
    // Fields, since it records what ran.
    std::vector<std::string> log;

    std::string_view TypeName() const override { return "Everything"; }
    void Awake() override { markerSetAtAwake = marker != nullptr; }
    void Fields(FieldVisitor& v) override {
        v.Field("isGood", isGood);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("dir", dir);
        v.Field("turn", turn);
        v.Field("tint", tint);
        v.Field("names", names);
        v.Field("weights", weights);
        v.Ref("buddy", buddy);
        v.Ref("target", target);
        v.Ref("marker", marker);
        v.Refs("points", points);
        v.Field("prefab", prefab);
        v.Field("prefabs", prefabs);
        // The names stand in the order of Mode's enumerators, Core at 0 to SecondaryMechanic at 2,
        // so change both together.
        v.Enum("mode", mode, {"Core", "Joystick", "SecondaryMechanic"});
        v.Record("rule", rule);
        v.Records("rules", rules);
        v.Field("onHit", onHit);
    }

    void Bump() { log.push_back("Bump"); }
    void Add(int n) { log.push_back("Add " + std::to_string(n)); }
    // std::to_string writes six decimals, so Scale(1.5f) logs "Scale 1.500000".
    void Scale(float f) { log.push_back("Scale " + std::to_string(f)); }
    void Flag(bool b) { log.push_back(b ? "Flag on" : "Flag off"); }
    void Say(const std::string& s) { log.push_back("Say " + s); }
};

inline ComponentRegistry MakeRegistry() {
    ComponentRegistry r;
    r.Add<Marker>("Marker");
    // The string matches TypeName, and each operation below is registered under its method's own
    // name.
    r.Add<Everything>("Everything")
        .Op("Bump", &Everything::Bump)
        .Op("Add", &Everything::Add)
        .Op("Scale", &Everything::Scale)
        .Op("Flag", &Everything::Flag)
        .Op("Say", &Everything::Say);
    return r;
}

// Content in memory with its registry and prefab library.
struct Content {
    ComponentRegistry registry = MakeRegistry();
    MemoryContentFiles files;
    // Members are initialised in declaration order, so registry and files must stay above the
    // library that is constructed from them.
    PrefabLibrary library{files, registry};
};

}  // namespace bloom::test
