/*
 * Runs lists of bound calls and checks that they act in the order they were added. In a document,
 * an entry of "onHit" names its target by id, then a component type, an operation and perhaps an
 * argument; in code, an entry is a component with an operation name, or a plain function. The
 * called operations write to the component's log, so one comparison covers order and arguments.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/data/SceneLoader.h"

using namespace bloom;
using namespace bloom::test;

TEST(EventList, CallsBoundOperationsInOrderWithTheirArguments) {
    Content content;
    content.files.Set("levels/ui.json", R"({"objects": [
      {"id": "ui", "name": "UI", "components": [{"type": "Marker"}, {"type": "Everything"}]},
      {"name": "Button", "components": [{"type": "Everything", "onHit": [
        {"target": "#ui", "component": "Everything", "op": "Say", "arg": "go"},
        {"target": "#ui", "component": "Everything", "op": "Bump"},
        {"target": "#ui", "component": "Everything", "op": "Scale", "arg": 2},
        {"target": "#ui", "component": "Everything", "op": "Flag", "arg": true}]}]}]})");
    Scene scene;
    auto roots = LoadDocument(scene, content.library, "levels/ui.json");
    auto* ui = roots[0]->GetComponent<Everything>();
    roots[1]->GetComponent<Everything>()->onHit.Invoke();
    // The integer 2 in the document is logged with six decimals: Scale receives it as a
    // floating-point number.
    EXPECT_EQ(ui->log, (std::vector<std::string>{"Say go", "Bump", "Scale 2.000000", "Flag on"}));
}

TEST(EventList, CodeAddsOperationsAndFunctions) {
    ComponentRegistry registry = MakeRegistry();
    Scene scene;
    auto& e = scene.CreateObject("E").AddComponent<Everything>();
    EventList list;
    std::vector<std::string> order;
    list.Add(registry, e, "Add", 2);
    list.Add([&] { order.push_back("fn"); });
    list.Add(registry, e, "Bump");
    list.Invoke();
    EXPECT_EQ(e.log, (std::vector<std::string>{"Add 2", "Bump"}));
    EXPECT_EQ(order, std::vector<std::string>{"fn"});

    EXPECT_THROW(list.Add(registry, e, "Add", true), std::invalid_argument);
    EXPECT_THROW(list.Add(registry, e, "Jump"), std::invalid_argument);
    // The two refused calls left nothing behind: the entries are Add, the function and Bump.
    EXPECT_EQ(list.size(), 3u);

    // A call that adds to its own list runs the new entry from the next Invoke.
    EventList grows;
    grows.Add([&] { grows.Add([&] { order.push_back("late"); }); });
    grows.Invoke();
    EXPECT_EQ(order.back(), "fn");
    grows.Invoke();
    EXPECT_EQ(order.back(), "late");
}
