#include "Runtime.h"

#include <algorithm>

#include "core/Observe.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"

namespace bloom {

namespace {
Runtime* gCurrent = nullptr;
}  // namespace

Runtime* Runtime::Current() { return gCurrent; }

Runtime::Runtime(uint64_t seed) {
    gCurrent = this;
    Time::Now() = Time{};
    Random::Global().Seed(seed);
    scene_ = std::make_unique<Scene>();
    physics_ = std::make_unique<PhysicsWorld>(*scene_);
    tweens_ = std::make_unique<TweenManager>(*scene_);
    routines_ = std::make_unique<RoutineScheduler>(*scene_);
    scene_->SetService(this);
    scene_->SetService(physics_.get());
    scene_->SetService(tweens_.get());
    scene_->SetService(routines_.get());
    scene_->SetService(&input_);
    SetStore(std::make_unique<MemoryKeyValueStore>());
    SetHaptics(std::make_unique<RecordingHaptics>());
    SetAudio(std::make_unique<SilentAudio>());
    SetAnalytics(std::make_unique<RecordingAnalytics>());
}

Runtime::~Runtime() {
    // Objects go first: their last callbacks may still reach the services.
    scene_->ClearForLoad();
    scene_.reset();
    // Withdraw the services only when they are still ours (a later runtime may have taken over).
    if (Platform::Store() == store_.get()) Platform::SetStore(nullptr);
    if (Platform::Haptics() == haptics_.get()) Platform::SetHaptics(nullptr);
    if (Platform::Audio() == audio_.get()) Platform::SetAudio(nullptr);
    if (Platform::Analytics() == analytics_.get()) Platform::SetAnalytics(nullptr);
    if (gCurrent == this) gCurrent = nullptr;
}

void Runtime::Frame(float dt) {
    inFrame_ = true;
    // A replay runs each frame for the length it had when it was recorded.
    dt = input_.TakeFrameTime(dt);
    Time& clock = Time::Now();
    clock.unscaledDeltaTime = dt;
    clock.deltaTime = dt * clock.timeScale;
    ++clock.frameCount;
    tweens_->BeginFrame();

    if (sampleInput_) sampleInput_();
    input_.Sample();

    // Each fixed step reads its own time: the frame's end less what the
    // accumulator still holds once the step is taken, so FixedUpdate, contact
    // events and what they start see when in the frame their step falls.
    const float frameEnd = clock.time + clock.deltaTime;
    fixedAccumulator_ += clock.deltaTime;
    const float step = clock.fixedDeltaTime;
    const float frameDelta = clock.deltaTime;
    while (fixedAccumulator_ >= step - 1e-6f) {
        fixedAccumulator_ -= step;
        clock.deltaTime = step;
        clock.time = std::min(frameEnd - fixedAccumulator_, frameEnd);
        scene_->RunStarts();
        scene_->RunFixedUpdate();
        physics_->Step();
    }
    clock.deltaTime = frameDelta;
    clock.time = frameEnd;

    scene_->RunStarts();
    scene_->RunUpdate();

    routines_->ResumeTimed(clock.time);
    tweens_->Advance(clock.deltaTime);
    scene_->RunLateUpdate();

    if (draw_) draw_();

    routines_->ResumeEndOfFrame();
    scene_->FlushDestroyed();
    inFrame_ = false;
    if (loadPending_) PerformLoad();
}

void Runtime::SetStore(std::unique_ptr<KeyValueStore> store) {
    store_ = std::move(store);
    scene_->SetService<KeyValueStore>(store_.get());
    Platform::SetStore(store_.get());
}

void Runtime::SetHaptics(std::unique_ptr<Haptics> haptics) {
    haptics_ = std::move(haptics);
    scene_->SetService<Haptics>(haptics_.get());
    Platform::SetHaptics(haptics_.get());
}

void Runtime::SetAudio(std::unique_ptr<AudioDevice> audio) {
    audio_ = std::move(audio);
    scene_->SetService<AudioDevice>(audio_.get());
    Platform::SetAudio(audio_.get());
}

void Runtime::SetAnalytics(std::unique_ptr<Analytics> analytics) {
    analytics_ = std::move(analytics);
    scene_->SetService<Analytics>(analytics_.get());
    Platform::SetAnalytics(analytics_.get());
}

void Runtime::LoadScene(const std::string& name) {
    pendingScene_ = name;
    loadPending_ = true;
    if (!inFrame_) PerformLoad();
}

void Runtime::PerformLoad() {
    loadPending_ = false;
    SceneBuild build = loader_ ? loader_(pendingScene_) : SceneBuild{};
    activeScene_ = pendingScene_;
    ++loadCount_;
    Observe::Emit("scene", "", activeScene_, "");
    // A program on its way out (its host asked, perhaps on seeing the load
    // reported) neither takes the old scene down nor builds the new one.
    if (quitRequested_) return;
    scene_->ClearForLoad();
    if (!build) return;
    // The build stays open until the whole scene exists, so references resolve
    // before anything wakes; it is closed even when a builder throws.
    struct BuildScope {
        Scene& s;
        explicit BuildScope(Scene& sc) : s(sc) { s.BeginBuild(); }
        ~BuildScope() { s.EndBuild(); }
    } scope(*scene_);
    build(*scene_);
}

}  // namespace bloom
