/*
 * Labels and colours one multiplier cube, and on its first use plays its effects and records its
 * multiplier in LevelEnd. LevelEnd calls Init right after creating the cube.
 */
#include "LevenEndTrigger.h"

#include <cmath>
#include <string>

#include "LevelEnd.h"
#include "engine/data/FieldVisitor.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextMesh.h"
#include "game/flow/GameSounds.h"
#include "game/flow/SoundPlayer.h"

namespace bloom {

namespace {

// A whole number without leading zeros, rounded half away from zero; zero shows nothing.
std::string WholeWithoutZeros(float f) {
    const long n = std::lround(f);
    return n == 0 ? std::string() : std::to_string(n);
}

}  // namespace

void LevenEndTrigger::Init(float f, Color c) {
    multiplier = f;
    if (txt) txt->SetText("x" + WholeWithoutZeros(f));
    if (mr) mr->material.color = c;
}

void LevenEndTrigger::OnUsed() {
    if (isUsed) return;
    // Set before the effects, so further calls do nothing; the collider is switched off as well.
    isUsed = true;
    if (col) col->SetEnabled(false);
    SoundPlayer::Play(GameSounds::kCube, GameSounds::CubePitch(multiplier));
    if (psReached) psReached->Play();
    // Each newly used cube overwrites this, so it holds the latest multiplier, not the highest.
    if (LevelEnd::I) LevelEnd::I->lastUsedMultiplier = multiplier;
}

void LevenEndTrigger::Fields(FieldVisitor& v) {
    v.Ref("col", col);
    v.Ref("mr", mr);
    v.Ref("txt", txt);
    v.Ref("psReached", psReached);
}

}  // namespace bloom
