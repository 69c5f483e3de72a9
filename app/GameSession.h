// One run of the game: the runtime with the game's components registered, the
// content folder, the saved-progress store and the analytics reporter, and the
// scene "Game" loaded. Window play, headless play, screenshots and the level
// checker all start from here.
#pragma once
#include <memory>
#include <string>

#include "Options.h"
#include "SharedContent.h"
#include "engine/Runtime.h"

namespace bloom::app {

// The device services a host gives its session. Any left empty keeps the
// runtime's default (a memory store, recording haptics and analytics).
struct HostServices {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<AudioDevice> audio;  // none: silent
    std::string saveDir;  // where the store keeps its file; empty when it keeps none

    // The desktop's: the store and the analytics log in the save folder
    // (--save-dir, else the user's data folder), a haptics motor only in a
    // window (headless runs keep recording pulses so that they show in the
    // trace), speakers only in a window with a sound device. Throws std::runtime_error with a clear message when the save
    // folder cannot be used.
    static HostServices Desktop(const Options& options);
};

class GameSession {
public:
    // Wires the runtime with the desktop's services; nothing is loaded yet.
    // Throws std::runtime_error when the save folder cannot be used or the
    // content folder given is none.
    explicit GameSession(const Options& options);
    // Wires the runtime with a host's own services (the web page's).
    GameSession(const Options& options, HostServices services);
    ~GameSession();

    // Loads the scene "Game" (throws DataError naming file, object and field when it is bad).
    void Start();
    void Frame(float dt) { runtime_.Frame(dt); }

    Runtime& runtime() { return runtime_; }
    Scene& scene() { return runtime_.scene(); }
    // The plans it plays from, shared with the other sessions of the process on the same content.
    PrefabLibrary& library() { return content_->library(); }
    const ComponentRegistry& registry() const { return content_->registry(); }
    const std::string& contentDir() const { return contentDir_; }
    const std::string& saveDir() const { return saveDir_; }

    // The content folder bloomrun uses when none is given.
    static std::string DefaultContentDir();
    // The content folder of `options` (--content, else the default). Throws
    // std::runtime_error naming the folder given when it is no folder.
    static std::string ContentDir(const Options& options);

private:
    std::string contentDir_;
    std::string saveDir_;
    std::shared_ptr<SharedContent> content_;  // outlives the runtime, whose scene points into its plans
    Runtime runtime_;
};

}  // namespace bloom::app
