// Game-visible events (animator parameters and triggers, text changes, UI group
// fades, haptic pulses, analytics events, store writes, scene loads, panel
// switches) reported by the runtime as they happen, so that a trace or a test
// can watch the game without touching game code. With no sink set, reporting
// costs one branch.
#pragma once
#include <string>
#include <string_view>

namespace bloom {

struct ObservedEvent {
    std::string_view kind;    // "anim.trigger", "anim.float", "text", "ui.fade", "haptic", "analytics", "store", "scene", …
    std::string_view object;  // name of the scene object concerned, or empty
    std::string_view name;    // parameter, key or event name, or empty
    std::string_view value;   // the new value as text, or empty
};

class ObserverSink {
public:
    virtual ~ObserverSink() = default;
    virtual void OnObserved(const ObservedEvent& e) = 0;
};

namespace Observe {
// Sets the one sink (none: reporting off). The caller keeps it alive.
void SetSink(ObserverSink* sink);
bool Enabled();
void Emit(std::string_view kind, std::string_view object, std::string_view name, std::string_view value);

// Makes `sink` the sink for as long as the scope lives.
class Scope {
public:
    explicit Scope(ObserverSink& sink) { SetSink(&sink); }
    ~Scope() { SetSink(nullptr); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};
}  // namespace Observe

}  // namespace bloom
