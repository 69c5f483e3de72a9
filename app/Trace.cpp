#include "Trace.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Time.h"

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
}  // namespace

Trace::Trace(const std::string& path, bool printPhases) : printPhases_(printPhases) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) error_ = "--trace " + path + ": " + std::strerror(errno);
}

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

void Trace::OnObserved(const ObservedEvent& e) {
    const float t = Time::Now().time;
    if (e.kind == "phase") {
        phase_ = std::string(e.name);
        if (printPhases_) std::printf("%8.2f s  %s\n", double(t), phase_.c_str());
    } else if (e.kind == "analytics") {
        if (e.name == "level_completed") ++levelsCompleted_;
        if (e.name == "level_failed") ++levelsFailed_;
    }
    if (!file_) return;
    line_.clear();
    char head[48];
    std::snprintf(head, sizeof head, "{\"t\":%.4f,\"kind\":", double(t));
    line_ += head;
    AppendJsonString(line_, e.kind);
    if (!e.object.empty()) {
        line_ += ",\"object\":";
        AppendJsonString(line_, e.object);
    }
    if (!e.name.empty()) {
        line_ += ",\"name\":";
        AppendJsonString(line_, e.name);
    }
    if (!e.value.empty()) {
        line_ += ",\"value\":";
        AppendJsonString(line_, e.value);
    }
    line_ += "}\n";
    std::fwrite(line_.data(), 1, line_.size(), file_);
}

}  // namespace bloom::app
