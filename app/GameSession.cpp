#include "GameSession.h"

#include <stdexcept>

#include "engine/data/EngineComponents.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/FileAnalytics.h"
#include "engine/platform/FileKeyValueStore.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/Haptics.h"
#include "game/register.h"

namespace bloom::app {

std::string GameSession::DefaultContentDir() { return std::string(BLOOM_SOURCE_DIR) + "/content"; }

ComponentRegistry GameSession::MakeRegistry() {
    ComponentRegistry r;
    RegisterEngineComponents(r);
    RegisterGameComponents(r);
    return r;
}

namespace {
std::string ResolveSaveDir(const Options& o) {
    if (!o.saveDir.empty()) {
        std::string error;
        if (!EnsureFolder(o.saveDir, error))
            throw std::runtime_error("--save-dir " + o.saveDir + ": cannot use this folder: " + error);
        return o.saveDir;
    }
    std::string error;
    std::string dir = DataFolder(error);
    if (dir.empty()) throw std::runtime_error("no folder for saved progress: " + error + " (use --save-dir DIR)");
    return dir;
}
}  // namespace

GameSession::GameSession(const Options& options)
    : contentDir_(options.contentDir.empty() ? DefaultContentDir() : options.contentDir),
      saveDir_(ResolveSaveDir(options)),
      registry_(MakeRegistry()),
      files_(contentDir_),
      library_(files_, registry_),
      runtime_(options.seed) {
    runtime_.SetStore(std::make_unique<FileKeyValueStore>(saveDir_));
    runtime_.SetAnalytics(std::make_unique<FileAnalytics>(saveDir_));
    // Headless runs keep recording haptics so that pulses show in the trace.
    if (!options.headless) runtime_.SetHaptics(std::make_unique<DesktopHaptics>());
    runtime_.SetSceneLoader(MakeSceneLoader(library_));
}

GameSession::~GameSession() = default;

void GameSession::Start() { runtime_.LoadScene("Game"); }

}  // namespace bloom::app
