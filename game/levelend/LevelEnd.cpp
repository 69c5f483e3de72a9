/*
 * Builds the level's finish from two prefabs and a set of anchors, then serves it to the rest of
 * the game. Start lays out the cube row first, places the anchors from the row's length and fills
 * the box tower last, under its moved anchor. Later, requests for end points walk through a list,
 * and the first one also triggers the end sequence. EarningAt turns a height back into a box value
 * with the same spacing constants that built the tower.
 */
#include "LevelEnd.h"

#include <algorithm>
#include <cmath>

#include "EarningBox.h"
#include "LevenEndTrigger.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/stack/StackController.h"
#include "game/toolkit/VectorExtentions.h"

namespace bloom {

namespace {

constexpr int kCubes = 10;
constexpr float kCubeSpacing = 6;
constexpr float kCubeFirst = 4;
constexpr float kCubeHeight = 1.29f;
constexpr int kBoxes = 100;
constexpr float kBoxSpacing = 1.7129f;
constexpr float kBoxFoot = -0.3564442f;
constexpr float kBoxValueStep = 20;

}  // namespace

void LevelEnd::Start() { CreateLevelEndCubes(); }

Transform* LevelEnd::GetNextEndPoint() {
    // The count goes up even when no point is left, so later requests keep returning none.
    Transform* next = collectedCount < int(endPositions.size()) ? endPositions[size_t(collectedCount)] : nullptr;
    ++collectedCount;
    // The guard sits here; OnFirstEntered itself does not check hasUsed.
    if (!hasUsed) OnFirstEntered();
    return next;
}

void LevelEnd::OnFirstEntered() {
    if (StackController::I) StackController::I->OnLevelEnd();
    SetWomanAnims();
    hasUsed = true;
}

float LevelEnd::EarningAt(float y) const {
    if (!endBoxesStartPos) return 0;
    // Inverts the placement in CreateEarningBoxes. At 4 above the anchor, 4.3564 / 1.7129 is about
    // 2.54, so box 2 counts and the value is 60. The small 1e-4 keeps a height exactly on a box's
    // position from rounding down to the box below.
    const float above = y - endBoxesStartPos->position().y - kBoxFoot;
    const int box = int(std::floor(above / kBoxSpacing + 1e-4f));
    return box < 0 ? 0 : kBoxValueStep * float(std::min(box, kBoxes - 1) + 1);
}

void LevelEnd::CreateLevelEndCubes() {
    const Vec3 forward = Vec3::Forward();
    for (int i = 0; i < kCubes; ++i) {
        // The weights sum to 9 over a divisor of 10: the row runs from 0.9 x start to 0.9 x end, alpha too.
        const Color c = (colorStart * float(kCubes - 1 - i) + colorEnd * float(i)) / float(kCubes);
        // Without a cube prefab the row stays empty, but the anchors below are still placed.
        if (!prefabLevelEndTrigger) continue;
        GameObject& cube = scene().Instantiate(*prefabLevelEndTrigger, &transform());
        cube.transform().SetLocalPosition(
            VectorExtentions::WithY(forward * (kCubeSpacing * float(i) + kCubeFirst), kCubeHeight));
        if (auto* trigger = cube.GetComponent<LevenEndTrigger>()) trigger->Init(float(i + 1), c);
    }

    // The last cube stands at 9 * 6 + 4 = 58 forward, so the end lies 3 behind it, at 61.
    const Vec3 end = forward * (float(kCubes - 1) * kCubeSpacing + 7);
    if (endPos) endPos->SetLocalPosition(VectorExtentions::WithY(end, *endPos));
    if (handEndPos) {
        // Keeps its own sideways offset and adds 1.2 to its current height, so a second run would
        // raise it again.
        const Vec3 local = handEndPos->localPosition();
        Vec3 p = end + forward * 11;
        p.y = local.y;
        p.x = local.x;
        handEndPos->SetLocalPosition(p + forward * 7.91f + Vec3::Up() * 1.2f);
    }
    if (endBoxesStartPos) endBoxesStartPos->SetLocalPosition(Vec3{0, 5.1f, (end + forward * 20).z});
    // Uses the tower anchor's world position, so it has to follow the move above.
    if (endBoxesStartPos && moneyPoses)
        moneyPoses->SetPosition(endBoxesStartPos->position() - Vec3::Up() * 2 - forward * 2);
    CreateEarningBoxes();
}

void LevelEnd::CreateEarningBoxes() {
    // These limits also protect the division: one stop would divide by zero, and more than 101
    // would make step 0.
    const int n = int(earningColors.size());
    // Scene data with another number of stops is refused when it loads (Validate).
    if (n < 2 || n > kBoxes + 1 || !prefabEanringBox || !endBoxesStartPos) return;
    // Whole boxes per pair of stops. With 5 stops step is 25, so box 30 has d = 1 and t = 0.2:
    // four fifths of stop 1 and one fifth of stop 2, before halving.
    const int step = kBoxes / (n - 1);
    for (int i = 0; i < kBoxes; ++i) {
        GameObject& box = scene().Instantiate(*prefabEanringBox, endBoxesStartPos);
        box.transform().SetLocalPosition(Vec3::Up() * (kBoxSpacing * float(i) + kBoxFoot));
        // The clamps matter when 100 does not divide evenly: 4 stops give step 33, so box 99 lands
        // on stop 3, which has no next stop and blends with itself.
        const int d = std::min(i / step, n - 1);
        const float t = float(i % step) / float(step);
        const Color from = earningColors[size_t(d)];
        const Color to = earningColors[size_t(std::min(d + 1, n - 1))];
        // Half of the blend between the two stops, alpha included.
        const Color c = (from * (1 - t) + to * t) / 2;
        if (auto* earning = box.GetComponent<EarningBox>()) earning->Init(c, kBoxValueStep * float(i + 1));
    }
}

void LevelEnd::SetWomanAnims() {
    for (Animator* woman : endWomanAnims)
        if (woman) woman->SetInteger("animSt", Random::Global().Range(1, 3));
}

std::optional<FieldProblem> LevelEnd::Validate() const {
    const size_t n = earningColors.size();
    if (n < 2 || n > size_t(kBoxes) + 1)
        return FieldProblem{"earningColors",
                            "expected 2 to " + std::to_string(kBoxes + 1) + " colours, got " + std::to_string(n)};
    return std::nullopt;
}

void LevelEnd::Fields(FieldVisitor& v) {
    v.Refs("endPositions", endPositions);
    v.Field("prefabLevelEndTrigger", prefabLevelEndTrigger);
    v.Field("prefabEanringBox", prefabEanringBox);
    v.Ref("endPos", endPos);
    v.Ref("handEndPos", handEndPos);
    v.Ref("endBoxesStartPos", endBoxesStartPos);
    v.Ref("moneyPoses", moneyPoses);
    v.Field("colorStart", colorStart);
    v.Field("colorEnd", colorEnd);
    v.Field("earningColors", earningColors);
    v.Refs("endWomanAnims", endWomanAnims);
}

}  // namespace bloom
