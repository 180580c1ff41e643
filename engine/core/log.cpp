// The engine's log: printing, the notification and the capture list.
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    bool echo = true;
    std::vector<LogCapture*> captures;
    Event<const std::string&, const std::string&, LogType> received;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Info: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& s = State();
    for (LogCapture* c : s.captures) c->lines_.push_back({type, std::string(message)});
    if (!s.enabled) return;
    if (s.echo) {
        if (type == LogType::Info)
            std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
        else
            std::fprintf(stderr, "%s: %.*s\n", LogTypeName(type), int(message.size()), message.data());
    }
    if (!s.received.Empty()) s.received.Invoke(std::string(message), std::string(stackTrace), type);
}

bool Log::Enabled() { return State().enabled; }
void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
void Log::SetEcho(bool echo) { State().echo = echo; }

Event<const std::string&, const std::string&, LogType>& Log::MessageReceived() { return State().received; }

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::vector<std::string> out;
    for (const LogLine& l : lines_)
        if (l.type == type) out.push_back(l.message);
    return out;
}

bool LogCapture::Contains(LogType type, std::string_view message) const { return Count(type, message) > 0; }

int LogCapture::Count(LogType type, std::string_view message) const {
    return int(std::count_if(lines_.begin(), lines_.end(),
                             [&](const LogLine& l) { return l.type == type && l.message == message; }));
}

}  // namespace engine
