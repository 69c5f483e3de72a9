#include "InputRecording.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "../core/FloatText.h"
#include "FileOps.h"
#include "Input.h"

namespace bloom {

namespace {

constexpr std::string_view kHeader = "bloomrun-input 1";

struct KindName {
    InputEvent::Kind kind;
    std::string_view name;
};
constexpr KindName kKinds[] = {
    {InputEvent::Kind::PointerDown, "down"}, {InputEvent::Kind::PointerMove, "move"},
    {InputEvent::Kind::PointerUp, "up"},     {InputEvent::Kind::KeyDown, "keydown"},
    {InputEvent::Kind::KeyUp, "keyup"},
};

bool IsPointer(InputEvent::Kind k) { return k != InputEvent::Kind::KeyDown && k != InputEvent::Kind::KeyUp; }

void AppendNumber(std::string& out, auto value) {
    char buffer[32];
    if constexpr (std::is_floating_point_v<decltype(value)>) {
        out.append(buffer, size_t(FormatFloat(value, buffer)));
    } else {
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
    }
}

// Splits off the next space-separated word of `line`.
std::string_view NextWord(std::string_view& line) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    size_t end = line.find_first_of(" \t");
    std::string_view word = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return word;
}

template <class T>
bool ReadNumber(std::string_view word, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return ParseFloat(word, out);
    } else {
        auto result = std::from_chars(word.data(), word.data() + word.size(), out);
        return result.ec == std::errc() && result.ptr == word.data() + word.size();
    }
}

// Reads one event line; empty on success, else what is wrong with it.
std::string ParseEvent(std::string_view line, long previousFrame, InputEvent& e) {
    std::string_view frameWord = NextWord(line), kindWord = NextWord(line);
    if (!ReadNumber(frameWord, e.frame) || e.frame < 1)
        return "expected a frame number of 1 or more first, found '" + std::string(frameWord) + "'";
    if (e.frame < previousFrame)
        return "frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(previousFrame);
    const KindName* kind = nullptr;
    for (const auto& k : kKinds)
        if (k.name == kindWord) kind = &k;
    if (!kind) return "unknown event '" + std::string(kindWord) + "' (expected down, move, up, keydown or keyup)";
    e.kind = kind->kind;
    if (IsPointer(e.kind)) {
        std::string_view xWord = NextWord(line), yWord = NextWord(line);
        if (!ReadNumber(xWord, e.position.x) || !ReadNumber(yWord, e.position.y) || !std::isfinite(e.position.x) ||
            !std::isfinite(e.position.y))
            return "expected two pixel coordinates after '" + std::string(kindWord) + "'";
    } else {
        std::string_view keyWord = NextWord(line);
        if (!ReadNumber(keyWord, e.key) || e.key < 0 || e.key >= kKeyCount)
            return "expected a key code from 0 to " + std::to_string(kKeyCount - 1) + ", found '" +
                   std::string(keyWord) + "'";
    }
    if (std::string_view extra = NextWord(line); !extra.empty())
        return "unexpected '" + std::string(extra) + "' at the end of the line";
    return {};
}

}  // namespace

std::string InputRecording::ToText() const {
    std::string out(kHeader);
    out += '\n';
    for (const auto& e : events_) {
        AppendNumber(out, e.frame);
        for (const auto& k : kKinds)
            if (k.kind == e.kind) (out += ' ') += k.name;
        if (IsPointer(e.kind)) {
            out += ' ';
            AppendNumber(out, e.position.x);
            out += ' ';
            AppendNumber(out, e.position.y);
        } else {
            out += ' ';
            AppendNumber(out, e.key);
        }
        out += '\n';
    }
    return out;
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string_view source,
                                                    std::string& error) {
    InputRecording recording;
    bool sawHeader = false;
    long lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error = std::string(source) + ":" + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        std::string_view probe = line;
        std::string_view first = NextWord(probe);
        if (first.empty() || first.starts_with('#')) continue;
        if (!sawHeader) {
            if (line != kHeader) return fail("expected the header '" + std::string(kHeader) + "'");
            sawHeader = true;
            continue;
        }
        InputEvent e;
        long previous = recording.events_.empty() ? 1 : recording.events_.back().frame;
        if (std::string what = ParseEvent(line, previous, e); !what.empty()) return fail(what);
        recording.events_.push_back(e);
    }
    if (!sawHeader) return fail("empty recording: expected the header '" + std::string(kHeader) + "'");
    return recording;
}

bool InputRecording::Save(const std::string& path, std::string& error) const {
    return ReplaceFileAtomically(path, ToText(), error);
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadWholeFile(path, text, error)) return std::nullopt;
    return Parse(text, path, error);
}

}  // namespace bloom
