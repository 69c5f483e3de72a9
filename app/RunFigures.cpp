/*
 * Collects the figures of one level from two feeds: events reported through OnObserved, and a look
 * at the hand's stack through Sample. Begin has to come before each run, since the first Success
 * or Fail freezes the result and both feeds then do nothing. The remaining figures are read from
 * the scene in Finish, at the moment of that event.
 */
#include "RunFigures.h"

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextMesh.h"
#include "game/field/WeatherGate.h"
#include "game/levelend/EarningBox.h"
#include "game/levelend/LevelEnd.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"
#include "game/stack/StackController.h"

namespace bloom::app {

void RunFigures::Begin(float now) {
    result_ = RunResult{};
    // A provisional start: the first Walking phase moves it, so time spent waiting before play
    // isn't counted. Later Walking phases leave it alone.
    startedAt_ = now;
    playing_ = false;
    stacked_ = 0;
}

void RunFigures::OnObserved(const ObservedEvent& e) {
    if (result_.ended) return;
    if (e.kind == "phase") {
        if (e.name == "Walking" && !playing_) {
            playing_ = true;
            startedAt_ = Time::Now().time;
        } else if (e.name == "HandingOver" && PlayerController::I) {
            result_.rank = PlayerController::I->level;
        } else if (e.name == "Success" || e.name == "Fail") {
            Finish(e.name == "Success");
        }
    } else if (e.kind == "anim.trigger" && e.name == "Obstacle" && PlayerController::I &&
               e.object == PlayerController::I->gameObject().name) {
        // The trigger counts only when it came from the object named like the player's own.
        ++result_.obstacleHits;
    }
}

void RunFigures::Sample() {
    StackController* hand = StackController::I;
    if (result_.ended || !hand) return;
    const int now = int(hand->lsStacked.size());
    // While the player steers the hand a shorter stack is an obstacle's doing; at the level end bouquets leave
    // for the end points and cubes.
    if (hand->isActive && TouchHandler::I && TouchHandler::I->canPlay && now < stacked_) ++result_.obstacleHits;
    // Updated even while the hand isn't steered, so a loss from that time isn't counted later. A
    // stack going 9, 7, 7, 4 under steering gives two hits, however many bouquets each cost.
    stacked_ = now;
}

void RunFigures::Finish(bool success) {
    result_.ended = true;
    result_.success = success;
    result_.levelTime = Time::Now().time - startedAt_;
    StackController* hand = StackController::I;
    // Outcome and time are already stored, so they survive without a hand.
    if (!hand) return;
    Scene& scene = hand->scene();
    std::vector<WeatherGate*> gates;
    scene.FindAll(gates);
    for (WeatherGate* g : gates)
        if (g->isUsed && g->ps_wrong && g->ps_wrong->activeSelf()) ++result_.wrongDoors;
    // Wrong doors count for lost levels too; the figures below stay zero for them.
    if (!success) return;
    result_.bouquets = hand->totalCount;
    if (LevelEnd* end = LevelEnd::I) {
        result_.multiplier = end->lastUsedMultiplier;
        // The box at the column's top: the highest one not above the risen money anchor.
        if (Transform* money = end->GetMoneyPos()) {
            std::vector<EarningBox*> boxes;
            scene.FindAll(boxes);
            float best = -1e9f;
            for (EarningBox* b : boxes) {
                const float y = b->transform().position().y;
                if (y > money->position().y + 1e-3f || y < best || !b->txt) continue;
                best = y;
                result_.money = std::atoi(b->txt->text().c_str());
            }
        }
    }
}

}  // namespace bloom::app
