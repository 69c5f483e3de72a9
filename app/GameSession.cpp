/*
 * Puts a playable session together: picks the content and save folders, gathers the device
 * services, hands them to the runtime and gives it a scene loader over the shared prefab library.
 * Construction only wires these parts; Start then loads the scene, so the loader has to be in
 * place by then.
 */
#include "GameSession.h"

#include "OpenALAudio.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/data/SceneLoader.h"
#include "engine/platform/FileAnalytics.h"
#include "engine/platform/FileKeyValueStore.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/Haptics.h"
#include "game/flow/GameSounds.h"

namespace bloom::app {

std::string GameSession::DefaultContentDir() { return std::string(BLOOM_SOURCE_DIR) + "/content"; }

std::string GameSession::ContentDir(const Options& options) {
    if (options.contentDir.empty()) return DefaultContentDir();
    // With the error code, a path that cannot be examined counts as no folder and gets the message
    // below instead of a filesystem_error.
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec))
        throw std::runtime_error("--content " + options.contentDir + ": no such folder");
    return options.contentDir;
}

namespace {
// A folder given in the options wins. Otherwise DataFolder chooses, and an empty result means
// failure with the reason in `error`.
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

HostServices HostServices::Desktop(const Options& options) {
    HostServices s;
    // Resolved first because the store and the analytics both take this folder; a throw here
    // leaves before either is made.
    s.saveDir = ResolveSaveDir(options);
    s.store = std::make_unique<FileKeyValueStore>(s.saveDir);
    s.analytics = std::make_unique<FileAnalytics>(s.saveDir);
    if (!options.headless) s.haptics = std::make_unique<DesktopHaptics>();
    // Headless play and screenshots stay silent; without a sound device the window does too.
    if (!options.headless && options.screenshotPath.empty()) {
        s.audio = OpenALAudio::Open(GameSounds::MakeBank());
        if (!s.audio && !options.quiet) std::printf("bloomrun: no sound device, playing silent\n");
    }
    return s;
}

// The services are made before the other constructor checks the content folder, so when both
// folders are unusable the save folder is the one reported.
GameSession::GameSession(const Options& options) : GameSession(options, HostServices::Desktop(options)) {}

GameSession::GameSession(const Options& options, HostServices services)
    : contentDir_(ContentDir(options)),
      saveDir_(std::move(services.saveDir)),
      content_(SharedContent::Of(contentDir_)),
      runtime_(options.seed) {
    // A service left null must not reach its setter, or it would take the place of the runtime's
    // default.
    if (services.store) runtime_.SetStore(std::move(services.store));
    if (services.analytics) runtime_.SetAnalytics(std::move(services.analytics));
    if (services.haptics) runtime_.SetHaptics(std::move(services.haptics));
    if (services.audio) runtime_.SetAudio(std::move(services.audio));
    runtime_.SetSceneLoader(MakeSceneLoader(content_->library()));
}

GameSession::~GameSession() = default;

void GameSession::Start() { runtime_.LoadScene("Game"); }

}  // namespace bloom::app
