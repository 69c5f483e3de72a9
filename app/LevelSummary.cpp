/*
 * Follows one level through its reported events and keeps a working summary that is finished when
 * the level ends. A scene event resets it, hits and gate choices build it up, and phase events
 * pick the moments at which the managers are read. Those managers are read live through their
 * global instances, so events must be passed on as they happen, not replayed later. At Success or
 * Fail the working copy goes to last_, which ToJson and ToLine can then render.
 */
#include "LevelSummary.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/FloatText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextMesh.h"
#include "game/field/Gate.h"
#include "game/levelend/EarningBox.h"
#include "game/levelend/LevelEnd.h"
#include "game/player/PlayerController.h"
#include "game/stack/StackController.h"

namespace bloom::app {

namespace {

// The length FormatFloat returns bounds the append, so nothing here depends on a terminator in
// buf.
void AppendFloat(std::string& out, float v) {
    char buf[32];
    out.append(buf, size_t(FormatFloat(v, buf)));
}

std::string Number(float v) {
    std::string s;
    AppendFloat(s, v);
    return s;
}

}  // namespace

std::string LevelSummary::ToJson() const {
    std::string out = "{\"level\":" + std::to_string(level) + ",\"result\":\"" + (success ? "success" : "fail") +
                      "\",\"flowers\":" + std::to_string(flowers) + ",\"rank\":\"" + rank +
                      "\",\"bouquetsSent\":" + std::to_string(bouquetsSent) +
                      ",\"bouquetsAtFinish\":" + std::to_string(bouquetsAtFinish) + ",\"multiplier\":" +
                      Number(multiplier) + ",\"moneyPieces\":" + std::to_string(moneyPieces) +
                      ",\"topValue\":" + std::to_string(topValue) + ",\"obstacleHits\":" +
                      std::to_string(obstacleHits) + ",\"gateChoice\":[";
    // The comma goes in front of every entry but the first: good and none become "good","none",
    // and an empty list leaves a plain [].
    for (size_t i = 0; i < gateChoice.size(); ++i) (((out += i ? ",\"" : "\"") += gateChoice[i]) += '"');
    char seconds[32];
    // The local buffer hides the member of the same name, hence this->seconds. Four decimals are
    // always written, so 61.8 gives 61.8000.
    std::snprintf(seconds, sizeof seconds, "%.4f", double(this->seconds));
    return out + "],\"seconds\":" + seconds + "}";
}

std::string LevelSummary::ToLine() const {
    std::string gates;
    for (const std::string& g : gateChoice) (gates += gates.empty() ? "" : "/") += g;
    char line[256];
    // snprintf cuts the line at 255 characters, so a very long gate list loses its tail and the
    // seconds after it. %g drops trailing zeros: 7.0 prints as x7, 1.5 as x1.5.
    std::snprintf(line, sizeof line,
                  "level %d  %s  %s  %d flowers  %d sent  %d at finish  x%g  %d$  %d hits  gates %s  %.1f s", level,
                  success ? "success" : "fail", rank.c_str(), flowers, bouquetsSent, bouquetsAtFinish,
                  double(multiplier), topValue, obstacleHits, gates.empty() ? "-" : gates.c_str(), double(seconds));
    return line;
}

void LevelSummaryBuilder::ReadWoman() {
    if (!PlayerController::I) return;
    current_.flowers = PlayerController::I->CollectedFlowerCount();
    // The level serves as an index into levelName, so it is clamped to the table first: with 6
    // names, level 9 reads entry 5.
    const int rank = std::clamp(PlayerController::I->level, 0, int(PlayerController::levelName.size()) - 1);
    current_.rank = std::string(PlayerController::levelName[size_t(rank)]);
}

void LevelSummaryBuilder::ReadEnd() {
    if (StackController::I) current_.bouquetsAtFinish = StackController::I->totalCount;
    LevelEnd* end = LevelEnd::I;
    // The scene is reached through the level end, so without one the gate list stays empty as
    // well.
    if (!end) return;
    current_.multiplier = end->lastUsedMultiplier;
    Scene& scene = end->scene();

    // The money column: the pieces under its anchor (the hand rides on it too, and is no piece).
    if (Transform* money = end->GetMoneyPos()) {
        const GameObject* hand = StackController::I ? StackController::I->handObj : nullptr;
        current_.moneyPieces = 0;
        for (const Transform* child : money->children())
            if (&child->gameObject() != hand) ++current_.moneyPieces;
        // Its top piece sits at the anchor: the highest box at or below it is the value reached.
        if (current_.moneyPieces > 0) {
            const float top = money->position().y;
            // Boxes come in no assumed order. With the anchor at 4 and boxes at 5, 3 and 4, the
            // first is skipped as too high, 3 is taken, then 4 replaces it. The 1e-3 margin keeps
            // a box level with the anchor from being lost to rounding.
            float best = -1e30f;
            std::vector<EarningBox*> boxes;
            scene.FindAll(boxes);
            for (EarningBox* box : boxes) {
                const float y = box->transform().position().y;
                if (!box->txt || y > top + 1e-3f || y < best) continue;
                const std::string& label = box->txt->text();
                int value = 0;
                // Only leading digits count, so "120$" reads as 120. A label that doesn't start
                // with a number is passed over before best moves, which leaves a lower box able to
                // win.
                if (std::from_chars(label.data(), label.data() + label.size(), value).ec != std::errc()) continue;
                best = y;
                current_.topValue = value;
            }
        }
    }

    // Gates are met in track order, so the choices made follow that order.
    std::vector<Gate*> gates;
    scene.FindAll(gates);
    std::sort(gates.begin(), gates.end(),
              [](Gate* a, Gate* b) { return a->transform().position().z < b->transform().position().z; });
    current_.gateChoice.clear();
    // Each used gate takes the next recorded choice. With gates at z 10, 20 and 30, the middle one
    // unused and choices good then bad, the list becomes good, none, bad.
    size_t next = 0;
    for (Gate* g : gates)
        current_.gateChoice.push_back(g->isUsed && next < gateEvents_.size() ? gateEvents_[next++] : "none");
}

bool LevelSummaryBuilder::Take(const ObservedEvent& e, float now) {
    if (e.kind == "scene") {
        current_ = LevelSummary{};
        gateEvents_.clear();
        handedOver_ = false;
        loadedAt_ = now;
    } else if (e.kind == "analytics" && e.name == "level_started") {
        std::from_chars(e.value.data(), e.value.data() + e.value.size(), current_.level);
    } else if (e.kind == "hit") {
        ++current_.obstacleHits;
    } else if (e.kind == "gate") {
        gateEvents_.emplace_back(e.name);
    } else if (e.kind == "phase") {
        if (e.name == "HandingOver") {
            ReadWoman();
            handedOver_ = true;
        } else if (e.name == "Running" && StackController::I) {
            current_.bouquetsSent = int(StackController::I->lsStacked.size());
        } else if (e.name == "Success" || e.name == "Fail") {
            // A level that ends before the hand-over has no flowers or rank yet, so they are read
            // now; otherwise the hand-over's figures stand.
            if (!handedOver_) ReadWoman();
            current_.success = e.name == "Success";
            ReadEnd();
            current_.seconds = now - loadedAt_;
            // A copy, so last() keeps this result while the next scene event clears current_.
            last_ = current_;
            return true;
        }
    }
    return false;
}

}  // namespace bloom::app
