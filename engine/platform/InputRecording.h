// A recorded run: what it began from (seed, content, saved values, screen,
// culture, haptics) and the input events fed to an `Input`, each with the frame
// that sampled it, plus every change of the frame's length, so that the run
// replays exactly on any host. Saved as text, one item a line:
//   bloomrun-input 2                  format version
//   seed <n>                          the run's random seed
//   content <id>                      identity of the content folder played
//   level <n>                         the level number the run began on
//   save <key> <value>                one per saved value the run began with
//   screen <width> <height>           game screen in pixels
//   culture <tag>                     the culture (a language tag) numbers were formatted in
//   haptics on|off                    whether the device played haptic pulses
//   <frame> dt <seconds>              the frame's length, from this frame on
//   <frame> down|move|up <x> <y>      pointer, screen pixels, origin bottom-left
//   <frame> keydown|keyup <key>       key code (see Key in Input.h)
//   end <frames>                      the run's length in frames; nothing follows
// The start lines come first, each once (save lines once per key); frames
// count from 1 and never go back; blank lines and lines starting with '#' are
// ignored.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../core/Vec2.h"

namespace bloom {

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, FrameTime };
    long frame = 1;  // the frame whose sample takes this event
    Kind kind = Kind::PointerMove;
    Vec2 position;        // pointer events
    int key = 0;          // key events
    float seconds = 0;    // FrameTime: the frame's length
    bool operator==(const InputEvent&) const = default;
};

// What a run began from: everything besides the input that decides how it goes.
struct RunStart {
    static constexpr int kFormatVersion = 2;
    uint64_t seed = 1;
    std::string content;                             // identity of the content folder (see ContentIdentity)
    int level = 1;                                   // the level number shown first
    std::vector<std::pair<std::string, int>> saved;  // the saved values, by key
    int screenWidth = 540, screenHeight = 960;
    std::string culture;   // a language tag (see Culture::Tag)
    bool haptics = true;  // pulses were played (the device had haptics)
    bool operator==(const RunStart&) const = default;
};

class InputRecording {
public:
    // Appends an event; its frame must not be earlier than the last one's.
    void Add(const InputEvent& e) { events_.push_back(e); }
    const std::vector<InputEvent>& events() const { return events_; }

    RunStart& start() { return start_; }
    const RunStart& start() const { return start_; }
    // The run's length in frames: a replay stops after this many.
    long frames() const { return frames_; }
    void SetFrames(long frames) { frames_ = frames; }

    // The recording as text (numbers are written exactly, so they load back equal).
    std::string ToText() const;
    // Reads text saved by ToText. None on a bad line, with `error` as
    // "<source>:<line>: <what is wrong>": another format version, a missing or
    // repeated start line, a bad event, no end line (a truncated recording),
    // and, when `content` is given, a content identity other than it.
    static std::optional<InputRecording> Parse(std::string_view text, std::string_view source, std::string& error,
                                               std::string_view content = {});

    // Writes the file, replacing any old one whole. False with `error` when it fails.
    bool Save(const std::string& path, std::string& error) const;
    // Reads a file written by Save, as Parse does. None with `error` naming the file (and line).
    static std::optional<InputRecording> Load(const std::string& path, std::string& error,
                                              std::string_view content = {});

private:
    RunStart start_;
    std::vector<InputEvent> events_;
    long frames_ = 0;
};

}  // namespace bloom
