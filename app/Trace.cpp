/*
 * Turns observed game events into JSON lines in a file and into a running report on stdout; either
 * can be off without affecting the other. OnObserved is the way in: it updates the phase and the
 * level counters, passes the event to Write and Note, then offers it to the summary builder. When
 * the builder completes a summary, that summary is stored, written to the file and reported. Note
 * holds back the prize progress, so Finish has to run after the last event to print what is
 * pending, followed by the table. Close comes last and tells whether the file was written whole.
 */
#include "Trace.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/FloatText.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/levelend/PrizeCanvas.h"
#include "game/levelend/PrizeHandler.h"
#include "game/player/PlayerController.h"
#include "game/stack/StackController.h"

namespace bloom::app {

namespace {

void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

// The leading comma means a member must already stand in the line, which is why Write puts the
// "ev" value first. The name goes out unescaped, so it has to be plain text; only the value is
// escaped.
void Field(std::string& out, std::string_view name, std::string_view text) {
    ((out += ",\"") += name) += "\":";
    AppendJsonString(out, text);
}

// A value the game reports as text that is a number (or true/false) goes out as one; anything else as a string.
void Value(std::string& out, std::string_view name, std::string_view text) {
    // JSON has no number for infinity or NaN, so a text that parses to one of them falls through
    // and is quoted. A finite number keeps its own spelling, since the text is copied and not the
    // parsed float.
    float number = 0;
    if (text == "true" || text == "false" || (ParseFloat(text, number) && std::isfinite(number))) {
        ((((out += ",\"") += name) += "\":") += text);
        return;
    }
    Field(out, name, text);
}

}  // namespace

Trace::Trace(const std::string& path, Report report) : path_(path), report_(report) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) error_ = "--trace " + path + ": " + std::strerror(errno);
}

// Covers the case where Close was not called; a failure to write out the last bytes goes
// unreported here.
Trace::~Trace() {
    if (file_) std::fclose(file_);
}

// The stream's error flag remembers a failed fwrite from any earlier line, and fclose reports a
// failure to flush what was still buffered. Both are taken before returning, so the file is closed
// either way. With file_ null, the destructor does not close it again and later events skip the
// writing.
bool Trace::Close(std::string& error) {
    if (!file_) return true;
    const bool written = !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (written && closed) return true;
    error = "--trace " + path_ + ": the trace could not be written whole";
    return false;
}

// Needs an open file, which OnObserved checks. The head stops right after "ev":, so each branch
// must first append the event's name as a string and only then its fields.
void Trace::Write(const ObservedEvent& e, float t, long frame) {
    line_.clear();
    char head[64];
    std::snprintf(head, sizeof head, "{\"t\":%.4f,\"frame\":%ld,\"ev\":", double(t), frame);
    line_ += head;
    const std::string_view kind = e.kind;
    if (kind.starts_with("anim.")) {
        AppendJsonString(line_, "anim");
        Field(line_, "object", e.object);
        // Drops the five characters of "anim.", so a kind "anim.x" is written as event "anim" with
        // kind "x".
        Field(line_, "kind", kind.substr(5));
        Field(line_, "name", e.name);
        if (!e.value.empty()) Value(line_, "value", e.value);
    } else if (kind == "scene" || kind == "phase" || kind == "panel") {
        AppendJsonString(line_, kind);
        Field(line_, "name", e.name);
    } else if (kind == "analytics") {
        AppendJsonString(line_, kind);
        Field(line_, "name", e.name);
        if (!e.value.empty()) Value(line_, "level", e.value);
    } else if (kind == "text") {
        AppendJsonString(line_, kind);
        Field(line_, "object", e.object);
        Field(line_, "text", e.value);
    } else if (kind == "ui.fade") {
        AppendJsonString(line_, "fade");
        Field(line_, "object", e.object);
        Field(line_, "name", e.name);
        Value(line_, "value", e.value);
    } else if (kind == "haptic") {
        AppendJsonString(line_, kind);
        Field(line_, "type", e.name);
    } else if (kind == "sound") {
        AppendJsonString(line_, kind);
        Field(line_, "name", e.name);
        if (e.value == "loop")
            line_ += ",\"loop\":true";
        else
            Value(line_, "pitch", e.value);
    } else if (kind == "store") {
        AppendJsonString(line_, "save");
        Field(line_, "key", e.name);
        Value(line_, "value", e.value);
    } else if (kind == "gate") {
        AppendJsonString(line_, kind);
        Field(line_, "object", e.object);
        Field(line_, "choice", e.name);
    } else if (kind == "hit") {
        AppendJsonString(line_, kind);
        Field(line_, "half", e.name);
        Value(line_, "lost", e.value);
    } else if (kind == "convert") {
        AppendJsonString(line_, kind);
        Value(line_, "to", e.value);
    } else {
        // A kind this writer does not know yet still shows, whole (and fails the format's check).
        AppendJsonString(line_, kind);
        if (!e.object.empty()) Field(line_, "object", e.object);
        if (!e.name.empty()) Field(line_, "name", e.name);
        if (!e.value.empty()) Field(line_, "value", e.value);
    }
    line_ += "}\n";
    std::fwrite(line_.data(), 1, line_.size(), file_);
}

void Trace::WriteSummary(const LevelSummary& s, float t, long frame) {
    char head[64];
    std::snprintf(head, sizeof head, "{\"t\":%.4f,\"frame\":%ld,\"ev\":\"summary\",", double(t), frame);
    line_ = head;
    // The head has already opened the object and ends in a comma, so the summary's own opening
    // brace is cut off. Its closing brace ends the line, and only the newline is added.
    line_ += s.ToJson().substr(1);  // the summary's fields follow the line's own
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), file_);
}

void Trace::Print(float t, const std::string& what) {
    if (report_ == Report::Full) std::printf("%8.2f s  %s\n", double(t), what.c_str());
}

// Prints with the time the value was shown, not the time of this call. Clearing the text makes a
// second call do nothing until new progress arrives.
void Trace::PrintPrize() {
    if (prize_.empty()) return;
    Print(prizeAt_, "prize progress " + prize_);
    prize_.clear();
}

void Trace::Note(const ObservedEvent& e, float t) {
    const std::string_view kind = e.kind;
    if (kind == "scene") {
        PrintPrize();
        // Ranks are compared within one scene: from 1, a level of 2 prints "rank up", and rank_
        // then becomes 2 for the next comparison.
        rank_ = 1;
        convertedTo_.clear();
    } else if (kind == "phase") {
        Print(t, std::string(e.name));
        if (e.name == "Running" && StackController::I)
            Print(t, "bouquets handed over: " + std::to_string(StackController::I->lsStacked.size()));
    } else if (kind == "text") {
        PlayerController* woman = PlayerController::I;
        if (woman && woman->txtLevelName && e.object == woman->txtLevelName->gameObject().name) {
            Print(t, std::string(woman->level > rank_ ? "rank up: " : "rank down: ") + std::string(e.value));
            rank_ = woman->level;
        }
        PrizeHandler* prizes = PrizeHandler::I;
        if (prizes && prizes->crntOne && prizes->crntOne->txt_percentage &&
            e.object == prizes->crntOne->txt_percentage->gameObject().name) {
            // The progress counts up a step a frame: the last value shown is the one to tell.
            prize_ = std::string(e.value);
            prizeAt_ = t;
        }
    } else if (kind == "gate") {
        Print(t, std::string(e.object) + (e.name == "good" ? ": the right door" : ": the wrong door"));
    } else if (kind == "hit") {
        Print(t, e.name == "walking" ? "obstacle hit while walking: " + std::string(e.value) + " flowers lost"
                                     : "obstacle hit while running: " + std::string(e.value) + " bouquets knocked off");
    } else if (kind == "convert") {
        int to = 0;
        std::from_chars(e.value.data(), e.value.data() + e.value.size(), to);
        // Each target is told once per scene: values 2, 2, 3 print two lines.
        if (std::find(convertedTo_.begin(), convertedTo_.end(), to) == convertedTo_.end()) {
            convertedTo_.push_back(to);
            Print(t, "converter " + std::to_string(to) + " passed");
        }
    }
}

// The event's own line is written before the summary it completes, so in the file a summary
// follows the event that ended its level.
void Trace::OnObserved(const ObservedEvent& e) {
    const float t = Time::Now().time;
    const long frame = Time::Now().frameCount;
    if (e.kind == "phase") {
        phase_ = std::string(e.name);
    } else if (e.kind == "analytics") {
        if (e.name == "level_completed") ++levelsCompleted_;
        if (e.name == "level_failed") ++levelsFailed_;
    }
    if (file_) Write(e, t, frame);
    Note(e, t);
    if (!builder_.Take(e, t)) return;
    const LevelSummary& s = builder_.last();
    summaries_.push_back(s);
    if (file_) WriteSummary(s, t, frame);
    if (s.multiplier > 0) {
        char x[32];
        // %g drops trailing zeros: 1.5 prints as x1.5 and 2 as x2.
        std::snprintf(x, sizeof x, "x%g", double(s.multiplier));
        Print(t, std::string("multiplier reached: ") + x);
    }
    if (s.moneyPieces > 0) Print(t, "money column: " + std::to_string(s.topValue) + "$ at the top");
    Print(t, s.ToLine());
    if (report_ == Report::Json) std::printf("%s\n", s.ToJson().c_str());
}

// Repeated calls print nothing more. Pending prize progress goes out before the table, and the
// Json and None reports end without one.
void Trace::Finish() {
    if (finished_) return;
    finished_ = true;
    PrintPrize();
    if (report_ != Report::Full && report_ != Report::Table) return;
    std::printf("%5s  %-7s  %-6s  %9s  %10s  %9s  %8s\n", "level", "result", "rank", "at finish", "multiplier",
                "top value", "time");
    for (const LevelSummary& s : summaries_) {
        // The x and the number are joined first so that the column pads them as one text.
        char x[32];
        std::snprintf(x, sizeof x, "x%g", double(s.multiplier));
        std::printf("%5d  %-7s  %-6s  %9d  %10s  %8d$  %6.1f s\n", s.level, s.success ? "success" : "fail",
                    s.rank.c_str(), s.bouquetsAtFinish, x, s.topValue, double(s.seconds));
    }
}

}  // namespace bloom::app
