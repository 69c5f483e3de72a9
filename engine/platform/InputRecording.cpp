/*
 * Turns a recorded run into text and back. ToText writes the header, the start lines, the events
 * and the closing frame count; Parse takes the lines in that order, hands start lines to
 * ParseStartLine and event lines to ParseEvent, and gives up at the first bad one. Both helpers
 * return an empty string for success and a message otherwise, to which Parse adds the source and
 * line number. Save and Load only add the file access around these two.
 */
#include "InputRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "../core/FloatText.h"
#include "FileOps.h"
#include "Input.h"

namespace bloom {

namespace {

constexpr std::string_view kMagic = "bloomrun-input";

struct KindName {
    InputEvent::Kind kind;
    std::string_view name;
};
// Read in both directions: ToText looks up the name by kind, ParseEvent the kind by name. A kind
// without an entry would be written with no name and could not be read back.
constexpr KindName kKinds[] = {
    {InputEvent::Kind::PointerDown, "down"}, {InputEvent::Kind::PointerMove, "move"},
    {InputEvent::Kind::PointerUp, "up"},     {InputEvent::Kind::KeyDown, "keydown"},
    {InputEvent::Kind::KeyUp, "keyup"},      {InputEvent::Kind::FrameTime, "dt"},
};

// Pointer events carry two coordinates. Callers test FrameTime first, so whatever is left after
// this check is a key event.
bool IsPointer(InputEvent::Kind k) {
    return k == InputEvent::Kind::PointerDown || k == InputEvent::Kind::PointerMove || k == InputEvent::Kind::PointerUp;
}

void AppendNumber(std::string& out, auto value) {
    char buffer[32];
    if constexpr (std::is_floating_point_v<decltype(value)>) {
        out.append(buffer, size_t(FormatFloat(value, buffer)));
    } else {
        // A 64-bit integer takes at most 20 characters with its sign, so the buffer cannot run out
        // and the error code needs no check.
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
    // The separator stays at the front of `line` for the next call to skip: " 3 down" gives "3"
    // and leaves " down". At the end of the line the result is an empty word, which callers use to
    // detect missing or extra words.
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return word;
}

template <class T>
bool ReadNumber(std::string_view word, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return ParseFloat(word, out);
    } else {
        auto result = std::from_chars(word.data(), word.data() + word.size(), out);
        // The whole word must be consumed, or "12x" would be read as 12. An empty word fails
        // through the error code.
        return result.ec == std::errc() && result.ptr == word.data() + word.size();
    }
}

// Reads one event line; empty on success, else what is wrong with it.
std::string ParseEvent(std::string_view line, long previousFrame, InputEvent& e) {
    std::string_view frameWord = NextWord(line), kindWord = NextWord(line);
    if (!ReadNumber(frameWord, e.frame) || e.frame < 1)
        return "expected a frame number of 1 or more first, found '" + std::string(frameWord) + "'";
    // An equal frame is accepted, since several events may belong to one frame.
    if (e.frame < previousFrame)
        return "frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(previousFrame);
    const KindName* kind = nullptr;
    for (const auto& k : kKinds)
        if (k.name == kindWord) kind = &k;
    if (!kind)
        return "unknown event '" + std::string(kindWord) + "' (expected dt, down, move, up, keydown or keyup)";
    e.kind = kind->kind;
    if (e.kind == InputEvent::Kind::FrameTime) {
        std::string_view secondsWord = NextWord(line);
        // The finite check is needed beside the range check because a NaN compares false with `<
        // 0` and would pass it.
        if (!ReadNumber(secondsWord, e.seconds) || !std::isfinite(e.seconds) || e.seconds < 0)
            return "expected the frame's length in seconds (0 or more) after 'dt', found '" +
                   std::string(secondsWord) + "'";
    } else if (IsPointer(e.kind)) {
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
    std::string out(kMagic);
    out += ' ';
    AppendNumber(out, RunStart::kFormatVersion);
    out += "\nseed ";
    AppendNumber(out, start_.seed);
    (out += "\ncontent ") += start_.content;
    out += "\nlevel ";
    AppendNumber(out, start_.level);
    for (const auto& [key, value] : start_.saved) {
        ((out += "\nsave ") += key) += ' ';
        AppendNumber(out, value);
    }
    out += "\nscreen ";
    AppendNumber(out, start_.screenWidth);
    out += ' ';
    AppendNumber(out, start_.screenHeight);
    (out += "\nculture ") += start_.culture;
    // The earlier start lines begin with their line break; this one also ends with one, so the
    // first event, or the end line, starts on a line of its own.
    out += start_.haptics ? "\nhaptics on\n" : "\nhaptics off\n";
    for (const auto& e : events_) {
        AppendNumber(out, e.frame);
        for (const auto& k : kKinds)
            if (k.kind == e.kind) (out += ' ') += k.name;
        out += ' ';
        if (e.kind == InputEvent::Kind::FrameTime) {
            AppendNumber(out, e.seconds);
        } else if (IsPointer(e.kind)) {
            AppendNumber(out, e.position.x);
            out += ' ';
            AppendNumber(out, e.position.y);
        } else {
            AppendNumber(out, e.key);
        }
        out += '\n';
    }
    out += "end ";
    AppendNumber(out, frames_);
    out += '\n';
    return out;
}

namespace {

// A name on a start line holds no control character: a '\r' or a NUL would
// not be read back the same from the text the recording writes.
bool IsPlainWord(std::string_view word) {
    // The cast matters where char is signed: bytes of a UTF-8 name above 0x7f would be negative
    // there and be taken for control characters.
    return !word.empty() &&
           std::none_of(word.begin(), word.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

// Reads one start line (its first word already taken off `line`) into `start`;
// empty on success, else what is wrong with it.
std::string ParseStartLine(std::string_view word, std::string_view line, RunStart& start) {
    // Reads the one number that must end the line. It continues from wherever `line` has got to,
    // so the save branch can take its key first and then call this for the value.
    auto one = [&](auto& out) {
        std::string_view value = NextWord(line);
        return ReadNumber(value, out) && NextWord(line).empty();
    };
    if (word == "seed") {
        if (!one(start.seed)) return "expected a whole number after 'seed'";
    } else if (word == "content") {
        start.content = std::string(NextWord(line));
        if (!IsPlainWord(start.content) || !NextWord(line).empty())
            return "expected one content identity after 'content'";
    } else if (word == "level") {
        if (!one(start.level) || start.level < 1) return "expected a level number of 1 or more after 'level'";
    } else if (word == "save") {
        std::string key(NextWord(line));
        int value = 0;
        if (!IsPlainWord(key) || !one(value)) return "expected a key and a whole number after 'save'";
        // Parse lets save lines repeat, so uniqueness is kept here, per key.
        for (const auto& kept : start.saved)
            if (kept.first == key) return "the saved value '" + key + "' is given twice";
        start.saved.emplace_back(std::move(key), value);
    } else if (word == "screen") {
        std::string_view w = NextWord(line), h = NextWord(line);
        if (!ReadNumber(w, start.screenWidth) || !ReadNumber(h, start.screenHeight) || start.screenWidth < 16 ||
            start.screenHeight < 16 || start.screenWidth > 8192 || start.screenHeight > 8192 || !NextWord(line).empty())
            return "expected a width and a height in pixels (16 to 8192) after 'screen'";
    } else if (word == "culture") {
        start.culture = std::string(NextWord(line));
        if (!IsPlainWord(start.culture) || !NextWord(line).empty()) return "expected one culture name after 'culture'";
    } else if (word == "haptics") {
        std::string_view v = NextWord(line);
        if ((v != "on" && v != "off") || !NextWord(line).empty()) return "expected 'on' or 'off' after 'haptics'";
        start.haptics = v == "on";
    }
    return {};
}

// The start lines a recording must have, each exactly once. "save" is left out because a run may
// begin with no saved values and may have several.
constexpr std::string_view kStartWords[] = {"seed", "content", "level", "screen", "culture", "haptics"};

}  // namespace

std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string_view source, std::string& error,
                                                    std::string_view content) {
    InputRecording recording;
    bool sawHeader = false, sawEnd = false;
    long lineNumber = 0, lastLine = 0;
    // These views point into the characters behind `text`. Shortening `text` as lines are consumed
    // moves only the view, so they stay valid throughout the call.
    std::vector<std::string_view> seen;  // start words given so far
    auto fail = [&](const std::string& what) {
        error = std::string(source) + ":" + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    const std::string header = std::string(kMagic) + " " + std::to_string(RunStart::kFormatVersion);
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line break; the rest of the text is then taken whole. The
        // removal shortens `text` on each pass, so the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Accepts files whose lines end in "\r\n"; otherwise the '\r' would stick to the last
        // word.
        if (line.ends_with('\r')) line.remove_suffix(1);
        std::string_view rest = line;
        std::string_view first = NextWord(rest);
        // Skipped ahead of the header check, so comments and blank lines may come before the
        // header and after the end line.
        if (first.empty() || first.starts_with('#')) continue;
        lastLine = lineNumber;
        if (!sawHeader) {
            std::string_view version = NextWord(rest);
            // A line of the wrong shape is told apart from a well-formed header of another
            // version: "bloomrun-input 1" passes here and gets the version message below.
            if (first != kMagic || version.empty() || !NextWord(rest).empty())
                return fail("expected the header '" + header + "'");
            if (line != header)
                return fail("a recording of format version " + std::string(version) + "; this bloomrun reads version " +
                            std::to_string(RunStart::kFormatVersion) + " only");
            sawHeader = true;
            continue;
        }
        if (sawEnd) return fail("nothing may follow the 'end' line");
        if (first == "end") {
            // The run cannot be shorter than its last event's frame: with a last event at frame 7,
            // "end 6" is refused and "end 7" accepted. Without events, "end 0" is valid.
            const long last = recording.events_.empty() ? 0 : recording.events_.back().frame;
            std::string_view count = NextWord(rest);
            if (!ReadNumber(count, recording.frames_) || recording.frames_ < last || !NextWord(rest).empty())
                return fail("expected the run's length in frames (at least " + std::to_string(last) +
                            ") after 'end'");
            sawEnd = true;
            continue;
        }
        const bool isStart = first == "save" || std::find(std::begin(kStartWords), std::end(kStartWords), first) !=
                                                    std::end(kStartWords);
        if (isStart) {
            if (!recording.events_.empty()) return fail("'" + std::string(first) + "' must come before the first event");
            if (first != "save" && std::find(seen.begin(), seen.end(), first) != seen.end())
                return fail("'" + std::string(first) + "' is given twice");
            if (std::string what = ParseStartLine(first, rest, recording.start_); !what.empty()) return fail(what);
            // Checked as soon as the line is read, so a mismatch is reported before any event is
            // parsed. An empty `content` skips the comparison.
            if (first == "content" && !content.empty() && recording.start_.content != content)
                return fail("recorded with content " + recording.start_.content + ", but the content here is " +
                            std::string(content) + ": it would not replay the same run");
            seen.push_back(first);
            continue;
        }
        // Matters at the first event: once one is stored, further start lines are refused, so a
        // missing one could no longer be supplied.
        for (std::string_view word : kStartWords)
            if (std::find(seen.begin(), seen.end(), word) == seen.end())
                return fail("the '" + std::string(word) + "' line must come before the first event");
        InputEvent e;
        long previous = recording.events_.empty() ? 1 : recording.events_.back().frame;
        // Gets the full `line`, not `rest`, because the frame number in `first` has to be read
        // again.
        if (std::string what = ParseEvent(line, previous, e); !what.empty()) return fail(what);
        recording.events_.push_back(e);
    }
    if (!sawHeader) return fail("empty recording: expected the header '" + header + "'");
    lineNumber = lastLine;
    if (!sawEnd) return fail("the recording stops without its 'end' line: it was cut short");
    // Needed again for a recording without events, which never reaches the same check inside the
    // loop.
    for (std::string_view word : kStartWords)
        if (std::find(seen.begin(), seen.end(), word) == seen.end())
            return fail("no '" + std::string(word) + "' line");
    return recording;
}

bool InputRecording::Save(const std::string& path, std::string& error) const {
    return ReplaceFileAtomically(path, ToText(), error);
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error,
                                                   std::string_view content) {
    std::string text;
    if (!ReadWholeFile(path, text, error)) return std::nullopt;
    // The path serves as the source name, so messages read "<path>:<line>: ...". The result owns
    // its strings, so it does not depend on the local `text`.
    return Parse(text, path, error, content);
}

}  // namespace bloom
