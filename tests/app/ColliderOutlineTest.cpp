/*
 * Holds ColliderOutline to the bounds its collider reports, bit for bit, while the objects around
 * it change. The fixture builds a small parent and child hierarchy, and the test runs a list of
 * edits on it, comparing after each one. The same two outlines live through the whole list, so
 * bounds kept from before an edit would show up as a mismatch.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/ColliderOutline.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace bloom;
using bloom::app::ColliderOutline;

namespace {

// Stricter than comparing floats: 0 and -0 differ here, and a rounding difference in the last bit
// fails.
bool SameBits(const Bounds& a, const Bounds& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A box collider on a child of a moved, turned and scaled parent, and a sphere beside it.
struct Outline : ::testing::Test {
    // Must stay above `parent` and `child`: members are initialised in the order they are
    // declared, and both references come from this runtime's scene.
    Runtime rt;
    GameObject& parent = rt.scene().CreateObject("parent");
    GameObject& child = rt.scene().CreateObject("child");
    BoxCollider* box = nullptr;
    SphereCollider* sphere = nullptr;

    void SetUp() override {
        parent.transform().SetPosition({1, 0, 40});
        parent.transform().SetEulerAngles({0, 30, 0});
        parent.transform().SetLocalScale({2, 1, 1});
        child.transform().SetParent(&parent.transform(), false);
        child.transform().SetLocalPosition({0.5f, 0, -3});
        box = &child.AddComponent<BoxCollider>();
        box->SetSize({1.5f, 1, 0.25f});
        sphere = &child.AddComponent<SphereCollider>();
    }
};

}  // namespace

TEST_F(Outline, KeepsToTheColliderThroughEveryChangeOfPlacementOrNumbers) {
    ColliderOutline boxOutline(box, box);
    ColliderOutline sphereOutline(sphere, nullptr);
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The edits add up: each one starts from the state the one before it left, so their order
    // matters. The first does nothing, which checks the outlines as they were built. Several touch
    // the parent alone, where the child's own local values stay as they were.
    const Change changes[] = {
        {"nothing", [] {}},
        {"its own place", [&] { child.transform().SetLocalPosition({-0.25f, 0.5f, -2}); }},
        {"its parent's place", [&] { parent.transform().SetPosition({-3, 0, 41}); }},
        {"its own turn", [&] { child.transform().SetLocalEulerAngles({0, 45, 10}); }},
        {"its parent's turn", [&] { parent.transform().SetEulerAngles({0, -60, 0}); }},
        {"its parent's scale", [&] { parent.transform().SetLocalScale({1, 1, 3}); }},
        {"its size", [&] { box->SetSize({0.5f, 2, 4}); }},
        {"its center", [&] { box->SetCenter({0, 0.5f, 1}); }},
        {"the sphere's radius", [&] { sphere->SetRadius(1.25f); }},
        {"a parent that is gone", [&] { child.transform().SetParent(nullptr, true); }},
        {"back again, bit for bit", [&] { child.transform().SetParent(&parent.transform(), true); }},
    };
    for (const Change& change : changes) {
        change.make();
        // Read twice: the first may work the bounds out, the second keeps them.
        for (int read = 0; read < 2; ++read) {
            EXPECT_TRUE(SameBits(boxOutline.bounds(), box->bounds())) << change.what << ", read " << read;
            EXPECT_TRUE(SameBits(sphereOutline.bounds(), sphere->bounds())) << change.what << ", read " << read;
        }
    }
    EXPECT_EQ(boxOutline.collider(), box);
    EXPECT_EQ(sphereOutline.box(), nullptr);
}
