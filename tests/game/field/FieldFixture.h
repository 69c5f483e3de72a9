// Small scenes for the field tests: pooled flowers, a pool manager, the woman,
// and a log of the animator triggers the game fires.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/core/Observe.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "game/field/Flower.h"
#include "game/field/PoolManager.h"
#include "game/player/PlayerController.h"

namespace bloom::test {

// Records "object:trigger" for every animator trigger fired while it lives.
struct TriggerLog : ObserverSink {
    std::vector<std::string> fired;
    TriggerLog() { Observe::SetSink(this); }
    ~TriggerLog() override { Observe::SetSink(nullptr); }
    void OnObserved(const ObservedEvent& e) override {
        if (e.kind == "anim.trigger") fired.push_back(std::string(e.object) + ":" + std::string(e.name));
    }
    std::vector<std::string> Take() { return std::exchange(fired, {}); }
};

// The flower as a level scene pools it: tagged "Flower", a small trigger ball, an animator, its
// open head and its wilted one.
inline const CodePrefab& FlowerPrefab() {
    static const CodePrefab prefab("test/flower", [](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& o = scene.CreateObject("flower", parent);
        o.tag = "Flower";
        o.AddComponent<SphereCollider>().SetTrigger(true);
        Flower& flower = o.AddComponent<Flower>();
        flower.anim = &o.AddComponent<Animator>();
        flower.head = &scene.CreateObject("head", &o.transform());
        flower.wiltedHead = &scene.CreateObject("wilted", &o.transform());
        flower.wiltedHead->SetActive(false);
        return o;
    });
    return prefab;
}

// A pool manager with these pools; they are made in the runtime's next frame.
inline PoolManager& MakePools(Runtime& rt, std::initializer_list<std::pair<const Prefab*, int>> pools) {
    PoolManager& pm = rt.scene().CreateObject("pools").AddComponent<PoolManager>();
    for (auto [prefab, size] : pools) {
        PoolManager::Pool pool;
        pool.objectPrefab = prefab;
        pool.poolSize = size;
        pm.pools.push_back(pool);
    }
    return pm;
}

// The woman, tagged "Player", with the animator and fill bar her count drives.
struct Woman {
    GameObject& go;
    PlayerController& player;
    Animator& anim;
    Image& fillbar;

    explicit Woman(Scene& scene)
        : go(scene.CreateObject("woman")),
          player(go.AddComponent<PlayerController>()),
          anim(scene.CreateObject("model", &go.transform()).AddComponent<Animator>()),
          fillbar(scene.CreateObject("fillbar").AddComponent<Image>()) {
        go.tag = "Player";
        player.anim = &anim;
        player.imgFillbar = &fillbar;
        fillbar.SetFillAmount(0);
    }
    // Her count in rank 1 (50 flowers fill the bar).
    int flowers() const { return int(fillbar.fillAmount() * 50 + 0.5f); }
};

}  // namespace bloom::test
