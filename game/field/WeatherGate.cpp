#include "WeatherGate.h"

#include "Flower.h"
#include "PoolManager.h"
#include "engine/data/FieldVisitor.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tw.h"

namespace bloom {

namespace {
constexpr float kFlowerDelay = 1.5f;   // seconds from the choice to the first flower
constexpr float kDissolveTime = 3.0f;  // seconds the grass takes to fade in
const char* const kDissolve = "_Dissolve";

void Show(GameObject* go) {
    if (go) go->SetActive(true);
}
}  // namespace

void WeatherGate::CorrectAction() {
    Show(ps_correct);
    Show(correctAnimTrigger);
    dissolve = 1;
    if (psRotten) psRotten->Stop(true);
    if (psButterfly) psButterfly->gameObject().SetActive(true);
    StartRoutine(*this, OpenFlowers(true, kFlowerDelay));
    Tw::To(
        gameObject(), [this] { return dissolve; }, [this](float v) { dissolve = v; }, 0, kDissolveTime)
        .SetEase(Ease::Linear)
        .OnUpdate([this] {
            if (mesh_grass) mesh_grass->material.SetFloat(kDissolve, dissolve);
        })
        .OnComplete([this] {
            if (mesh_grass) mesh_grass->material.SetFloat(kDissolve, 0);
        });
}

void WeatherGate::WrongAction() {
    Show(wrongAnimTrigger);
    Show(ps_wrong);
    StartRoutine(*this, OpenFlowers(false, kFlowerDelay));
}

Routine WeatherGate::OpenFlowers(bool isFresh, float delay) {
    co_await WaitForSeconds{delay};
    const std::vector<Transform*>& anchors = isFresh ? freshFlowerPos : rottenFlowerPos;
    for (size_t i = 0; i < anchors.size(); ++i) {
        // Each flower opens at the end of a frame, the first at the end of the frame that reached the
        // delay: a timed wait resumes earlier in its frame, so opening there would put the first two
        // flowers in one frame.
        co_await WaitForEndOfFrame{};
        // Without a flower pool the gate opens nothing, but keeps its pace.
        Flower* flower = PoolManager::I ? PoolManager::I->GetObject<Flower>() : nullptr;
        if (flower && anchors[i]) {
            flower->transform().SetPosition(anchors[i]->position());
            if (!isFresh) flower->Wilt();
            flower->Open();
        }
    }
}

void WeatherGate::Fields(FieldVisitor& v) {
    v.Ref("ps_correct", ps_correct);
    v.Ref("ps_wrong", ps_wrong);
    v.Ref("correctAnimTrigger", correctAnimTrigger);
    v.Ref("wrongAnimTrigger", wrongAnimTrigger);
    v.Ref("psRotten", psRotten);
    v.Ref("psButterfly", psButterfly);
    v.Ref("mesh_grass", mesh_grass);
    v.Ref("mesh_desert", mesh_desert);
    v.Refs("freshFlowerPos", freshFlowerPos);
    v.Refs("rottenFlowerPos", rottenFlowerPos);
}

}  // namespace bloom
