// The input events fed to an `Input`, each with the frame that sampled it, so a
// run can be replayed exactly. Saved as text, one event a line after a header:
//   bloomrun-input 1
//   <frame> down|move|up <x> <y>      pointer, screen pixels, origin bottom-left
//   <frame> keydown|keyup <key>       key code (see Key in Input.h)
// Frames count from 1 and never go back; blank lines and lines starting with
// '#' are ignored.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../core/Vec2.h"

namespace bloom {

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    long frame = 1;  // the frame whose sample takes this event
    Kind kind = Kind::PointerMove;
    Vec2 position;  // pointer events
    int key = 0;    // key events
    bool operator==(const InputEvent&) const = default;
};

class InputRecording {
public:
    // Appends an event; its frame must not be earlier than the last one's.
    void Add(const InputEvent& e) { events_.push_back(e); }
    const std::vector<InputEvent>& events() const { return events_; }

    // The recording as text (positions are written exactly, so they load back equal).
    std::string ToText() const;
    // Reads text saved by ToText. None on a bad line, with `error` as
    // "<source>:<line>: <what is wrong>".
    static std::optional<InputRecording> Parse(std::string_view text, std::string_view source, std::string& error);

    // Writes the file, replacing any old one whole. False with `error` when it fails.
    bool Save(const std::string& path, std::string& error) const;
    // Reads a file written by Save. None with `error` naming the file (and line).
    static std::optional<InputRecording> Load(const std::string& path, std::string& error);

private:
    std::vector<InputEvent> events_;
};

}  // namespace bloom
