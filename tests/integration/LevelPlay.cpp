/*
 * Steps a game session frame by frame and condenses the events it reports into one record per
 * level. The object is itself the Observe sink: while a frame runs, OnObserved appends events
 * stamped with the frame counter, and once the frame is over ReadPhases scans just those new
 * events and reads the managers. Play repeats this until enough end-of-level reports have been
 * counted.
 */
#include "LevelPlay.h"

#include <algorithm>
#include <stdexcept>

#include "app/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveLoadManager.h"
#include "game/levelend/LevenEndTrigger.h"
#include "game/player/PlayerController.h"
#include "game/stack/StackController.h"
#include "game/ui/UIManager.h"

namespace bloom::test {

void PrintTo(const SeenEvent& e, std::ostream* os) {
    *os << "frame " << e.frame << " t=" << e.time << " " << e.kind << " object=\"" << e.object << "\" name=\"" << e.name
        << "\" value=\"" << e.value << "\"";
}

double SeenLevel::Between(const std::string& from, const std::string& to) const {
    const auto a = phase.find(from), b = phase.find(to);
    if (a == phase.end() || b == phase.end()) throw std::logic_error("phase " + from + " or " + to + " never began");
    // Whole frames are subtracted, so no clock rounding enters: phases begun at frames 120 and 288
    // are 168 / 60 = 2.8 s apart.
    return double(b->second - a->second) / 60.0;
}

LevelPlay::LevelPlay(const PlaySetup& setup) {
    // The two flags belong to the program; a fresh run starts with both clear.
    GameManager::canStart = false;
    GameManager::isRunning = false;
    app::Options options;
    options.headless = true;
    options.saveDir = saveFolder_.path.string();
    options.seed = setup.seed;
    options.skill = setup.skill;
    session_ = std::make_unique<app::GameSession>(options);
    Input& input = session_->runtime().input();
    // A replay takes precedence: no autopilot is made and setup.record is ignored, while the seed
    // still reaches the session through the options.
    if (setup.replay) {
        input.Replay(setup.replay);
    } else {
        if (setup.record) input.RecordTo(setup.record);
        pilot_ = std::make_unique<app::Autopilot>(*session_, setup.skill, setup.seed);
        session_->runtime().SetInputCallback([this] { pilot_->Feed(session_->runtime().input()); });
    }
    // Stored before Start so the scene loads with it, and before SetSink so this write does not
    // show up among the recorded events.
    if (setup.savedLevels > 0) session_->runtime().store().SetInt(SaveLoadManager::KEY_LEVEL, setup.savedLevels);
    Observe::SetSink(this);
    session_->Start();
}

LevelPlay::~LevelPlay() {
    Observe::SetSink(nullptr);
    // Reset by hand because members are destroyed in reverse order, which would free pilot_ while
    // the session still holds the callback that uses it.
    session_.reset();
    GameManager::canStart = false;
    GameManager::isRunning = false;
}

void LevelPlay::OnObserved(const ObservedEvent& e) {
    events_.push_back(SeenEvent{frame_, Time::Now().time, std::string(e.kind), std::string(e.object),
                                std::string(e.name), std::string(e.value)});
    // A lost level counts too, so Play(1) may end on a failure.
    if (e.kind == "analytics" && (e.name == "level_completed" || e.name == "level_failed")) ++reloads_;
}

bool LevelPlay::Play(int count) {
    const int target = reloads_ + count;
    while (reloads_ < target) {
        const size_t firstNew = events_.size();
        // Raised before the step, so events of the first stepped frame carry 1 and 0 stays
        // reserved for Start.
        ++frame_;
        session_->Frame(kFrame);
        ReadPhases(firstNew);
        // The Ready lookup cannot throw: ReadPhases adds a record only on Ready and enters that
        // phase in the same pass.
        const long began = levels_.empty() ? 0 : levels_.back().phase.at("Ready");
        if (double(frame_ - began) * kFrame > kLevelTimeLimit) return false;
    }
    return true;
}

std::vector<SeenEvent> LevelPlay::EventsOf(const std::string& kind) const {
    std::vector<SeenEvent> out;
    for (const SeenEvent& e : events_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

void LevelPlay::ReadPhases(size_t firstNew) {
    for (size_t i = firstNew; i < events_.size(); ++i) {
        const SeenEvent& e = events_[i];
        if (e.kind == "analytics" && e.name == "level_started" && !levels_.empty())
            levels_.back().number = std::stoi(e.value);
        if (e.kind != "phase") continue;
        if (e.name == "Ready") {
            levels_.emplace_back();
            if (GameObject* title = session_->scene().Find("LevelTitle"))
                if (Text* text = title->GetComponent<Text>()) levels_.back().title = text->text();
        }
        if (levels_.empty()) continue;
        SeenLevel& level = levels_.back();
        // emplace keeps the first frame if a phase name repeats within a level.
        level.phase.emplace(e.name, e.frame);
        if (e.name == "Intro") level.tapAtStart = session_->runtime().input().GetPointerDown();
        if (e.name == "HandingOver" && PlayerController::I) {
            level.rankLevelAtHandOver = PlayerController::I->level;
            if (PlayerController::I->txtLevelName) level.rankAtHandOver = PlayerController::I->txtLevelName->text();
        }
        if (e.name == "Running") {
            if (StackController::I) level.bouquetsAtRunning = int(StackController::I->lsStacked.size());
            // The null check matters: with no in-game panel and no active one, the two pointers
            // would compare equal.
            if (UIManager* ui = UIManager::I)
                level.inGameViewAtRunning = ui->pnl.gameIn && ui->activePanel == ui->pnl.gameIn;
        }
        if (e.name == "Success" || e.name == "Fail") {
            level.succeeded = e.name == "Success";
            if (StackController::I) level.totalCount = StackController::I->totalCount;
            std::vector<LevenEndTrigger*> cubes;
            session_->scene().FindAll(cubes);
            // Ordered by multiplier so that string position follows cube value: x1 and x2 used, x3
            // not, reads "UU.".
            std::sort(cubes.begin(), cubes.end(), [](auto* a, auto* b) { return a->multiplier < b->multiplier; });
            for (const LevenEndTrigger* cube : cubes) level.cubesUsed += cube->isUsed ? 'U' : '.';
        }
    }
}

}  // namespace bloom::test
