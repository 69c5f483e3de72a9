// The level end, laid out by itself when the level is created: ten multiplier
// cubes (x1 to x10), the end anchor behind them, the hand's resting anchor, a
// tower of one hundred earning boxes (20$ to 2000$) and the money anchor below
// it. It hands out end points to bouquets that pass the finish; the first
// request starts the end sequence. Labels and values are shown only.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "game/flow/Singleton.h"

namespace bloom {

class Animator;
class Prefab;

class LevelEnd : public Singleton<LevelEnd> {
public:
    // Builds the cubes, anchors and box tower, before the first frame.
    void Start() override;

    // Where the hand comes to rest.
    Transform* GetHandEndPos() const { return handEndPos; }
    // Parent and foot of the earning box tower.
    Transform* GetEarningPos() const { return endBoxesStartPos; }
    // Anchor of the money column.
    Transform* GetMoneyPos() const { return moneyPoses; }
    // The next end point in order, or none once all are given out; the first request starts the end sequence.
    Transform* GetNextEndPoint();
    // Starts the end sequence: the hand's OnLevelEnd and the end women's animations.
    void OnFirstEntered();
    // The value of the highest earning box at or below world height `y` (0 below the first box,
    // the top box's above the tower): what a money column reaching `y` shows it earned.
    float EarningAt(float y) const;

    float lastUsedMultiplier = 0;  // multiplier of the cube used most recently

    std::string_view TypeName() const override { return "LevelEnd"; }
    void Fields(FieldVisitor& v) override;
    // earningColors needs 2 to 101 stops: the tower blends between neighbouring stops.
    std::optional<FieldProblem> Validate() const override;

private:
    void CreateLevelEndCubes();
    // The hundred boxes; builds none when earningColors has not 2 to 101 stops.
    void CreateEarningBoxes();
    // Each end woman gets "animSt" 1 or 2 at random.
    void SetWomanAnims();

    std::vector<Transform*> endPositions;           // end points, handed out in order
    const Prefab* prefabLevelEndTrigger = nullptr;  // the multiplier cube
    const Prefab* prefabEanringBox = nullptr;       // the earning box
    Transform* endPos = nullptr;                    // moved to the end of the cube row
    Transform* handEndPos = nullptr;                // moved; the hand's resting anchor
    Transform* endBoxesStartPos = nullptr;          // moved; parent and foot of the box tower
    Transform* moneyPoses = nullptr;                // moved; the money column's anchor
    Color colorStart;                               // colour at the start of the cube row
    Color colorEnd;                                 // colour at its end
    std::vector<Color> earningColors;               // colour stops up the box tower, 2 to 101 of them
    std::vector<Animator*> endWomanAnims;           // the women standing at the level end
    bool hasUsed = false;                           // the first end point has been asked for
    int collectedCount = 0;                         // end-point requests so far, answered or not
};

}  // namespace bloom
