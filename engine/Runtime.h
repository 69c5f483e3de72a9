// The runtime: one scene, its services, and the frame. The app calls Frame(dt)
// once per displayed frame; nothing here owns a loop, blocks or starts a thread.
//
// Frame order:
//  1. input is sampled;
//  2. zero or more fixed 0.02 s physics steps: Start of new behaviours,
//     FixedUpdate, then the contact pass with its trigger and collision events;
//     the clock reads each step's own time (within this frame, at most its end);
//  3. Start of every behaviour not yet started, then Update;
//  4. timed routines resume, tweens advance, LateUpdate;
//  5. the draw callback (when there is a renderer);
//  6. end-of-frame routines resume, destroyed objects go, a requested scene load happens.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/Random.h"
#include "core/Time.h"
#include "physics/PhysicsWorld.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/Haptics.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "routine/RoutineScheduler.h"
#include "scene/Scene.h"
#include "tween/TweenManager.h"

namespace bloom {

class Runtime {
public:
    // Builds a prepared scene's objects into the (already cleared) scene.
    using SceneBuild = std::function<void(Scene&)>;
    // Reads and checks the named scene and returns what builds it. It throws,
    // before the current scene is touched, when the scene cannot be loaded.
    using SceneLoader = std::function<SceneBuild(const std::string& sceneName)>;

    explicit Runtime(uint64_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs one frame of dt seconds (scaled by the clock's timeScale); while the
    // input replays a recording, of the length the recording gives the frame.
    void Frame(float dt);

    Scene& scene() { return *scene_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }
    RoutineScheduler& routines() { return *routines_; }
    Time& time() { return Time::Now(); }
    Random& random() { return Random::Global(); }

    // The runtime made last and not yet gone, for class-wide code with no object of the scene at
    // hand (such as a reload asked for once the level's objects are gone); none while none exists.
    static Runtime* Current();

    void SetSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
    // Asks for the named scene to replace the current one at the end of this
    // frame (or at once when no frame is running). Kept objects stay; the load
    // is reported to Observe as ("scene", "", name, ""). When the
    // loader refuses the scene, its error propagates from Frame (or from here)
    // and the current scene is left as it was.
    void LoadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    // Number of scene loads performed so far.
    int loadCount() const { return loadCount_; }

    // Called as step 5 of every frame.
    void SetDrawCallback(std::function<void()> draw) { draw_ = std::move(draw); }
    // The player asked to leave (the pause overlay's quit), or the host is done
    // with the run; the host ends its loop when it sees it. A scene load asked
    // for is still reported, but no longer performed.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Called as step 1 of every frame just before the input is sampled, so that
    // a source (window events, autopilot) may feed this frame's input there.
    void SetInputCallback(std::function<void()> sample) { sampleInput_ = std::move(sample); }

    // The platform services, also reachable as scene services by these types
    // and, for class-wide code, through Platform (platform/Platform.h).
    // By default a memory store, recording haptics, a silent sound device and
    // recording analytics, so that tests and headless runs need nothing; the
    // app replaces them before the first scene load (objects may keep the
    // pointer they looked up).
    Input& input() { return input_; }
    KeyValueStore& store() { return *store_; }
    Haptics& haptics() { return *haptics_; }
    AudioDevice& audio() { return *audio_; }
    Analytics& analytics() { return *analytics_; }
    void SetStore(std::unique_ptr<KeyValueStore> store);
    void SetHaptics(std::unique_ptr<Haptics> haptics);
    void SetAudio(std::unique_ptr<AudioDevice> audio);
    void SetAnalytics(std::unique_ptr<Analytics> analytics);

private:
    void PerformLoad();

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<RoutineScheduler> routines_;
    Input input_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Analytics> analytics_;
    SceneLoader loader_;
    std::function<void()> draw_;
    bool quitRequested_ = false;
    std::function<void()> sampleInput_;
    std::string activeScene_;
    std::string pendingScene_;
    bool loadPending_ = false;
    bool inFrame_ = false;
    int loadCount_ = 0;
    float fixedAccumulator_ = 0;
};

}  // namespace bloom
