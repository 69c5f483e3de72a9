#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "game/field/PoolManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelHandler.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/PrizeHandler.h"
#include "game/player/CameraController.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"
#include "game/register.h"
#include "game/stack/StackController.h"
#include "game/ui/UIManager.h"

using namespace bloom;

namespace {

// Collects the names a component lists, to find a name listed twice.
class NameCollector : public FieldVisitor {
public:
    std::set<std::string> names;
    std::string duplicate;

protected:
    void Note(std::string_view n) {
        // emplace reports false for a name already in the set. The overrides below all come here,
        // so a name used for two different kinds of field also counts as listed twice.
        if (!names.emplace(n).second) duplicate = n;
    }
    void OnValue(std::string_view n, const ValueSlot&) override { Note(n); }
    void OnValues(std::string_view n, const ListSlot<ValueSlot>&) override { Note(n); }
    void OnRef(std::string_view n, const RefSlot&) override { Note(n); }
    void OnRefs(std::string_view n, const ListSlot<RefSlot>&) override { Note(n); }
    void OnEnum(std::string_view n, const EnumSlot&) override { Note(n); }
    void OnEvents(std::string_view n, EventList&) override { Note(n); }
    void OnRecord(std::string_view n, const RecordSlot&) override { Note(n); }
    void OnRecords(std::string_view n, const ListSlot<RecordSlot>&) override { Note(n); }
};

// A manager takes its class's I when it wakes and gives it up when it goes,
// but never takes it from a later manager of the same class.
template <class T>
void ExpectInstanceFollowsLifetime() {
    SCOPED_TRACE(typeid(T).name());
    Runtime rt;
    Scene& scene = rt.scene();
    GameObject& first = scene.CreateObject("first");
    T& a = first.AddComponent<T>();
    EXPECT_EQ(T::I, &a);

    GameObject& second = scene.CreateObject("second");
    T& b = second.AddComponent<T>();
    EXPECT_EQ(T::I, &b);
    scene.Destroy(first);
    scene.FlushDestroyed();
    EXPECT_EQ(T::I, &b);

    scene.Destroy(second);
    scene.FlushDestroyed();
    EXPECT_EQ(T::I, nullptr);
}

}  // namespace

TEST(GameRegistry, EveryTypeIsMadeUnderItsOwnNameAndListsEachFieldOnce) {
    ComponentRegistry registry;
    RegisterGameComponents(registry);
    // An empty registry would let the loop below pass without checking anything.
    ASSERT_FALSE(registry.types().empty());
    for (const auto& [name, type] : registry.types()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(type.make) << "no factory";
        auto c = type.make();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->TypeName(), name);
        EXPECT_TRUE(type.is(*c));
        // Made anew for each type, since different types may share a field name.
        NameCollector fields;
        c->Fields(fields);
        EXPECT_EQ(fields.duplicate, "");
    }
}

TEST(Singleton, ManagersGiveUpTheirInstanceWhenTheyGo) {
    ExpectInstanceFollowsLifetime<GameManager>();
    ExpectInstanceFollowsLifetime<LevelHandler>();
    ExpectInstanceFollowsLifetime<PlayerController>();
    ExpectInstanceFollowsLifetime<CameraController>();
    ExpectInstanceFollowsLifetime<TouchHandler>();
    ExpectInstanceFollowsLifetime<UIManager>();
    ExpectInstanceFollowsLifetime<StackController>();
    ExpectInstanceFollowsLifetime<LevelEnd>();
    ExpectInstanceFollowsLifetime<PoolManager>();
    ExpectInstanceFollowsLifetime<PrizeHandler>();
}
