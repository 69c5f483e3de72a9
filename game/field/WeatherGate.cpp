#include "WeatherGate.h"

#include "engine/data/FieldVisitor.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"

namespace bloom {

void WeatherGate::CorrectAction() {}

void WeatherGate::WrongAction() {}

Routine WeatherGate::OpenFlowers(bool /*isFresh*/, float /*delay*/) { co_return; }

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
