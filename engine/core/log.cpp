// The engine's log: printing, the guarded notification, the queue of other threads' lines and the
// capture list.
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// Sends every log line down one path: Emit prints it to stderr if the switches allow, then Deliver
// hands it to the captures and listeners. Lines written on the main thread are delivered at once,
// while those of other threads wait in a locked queue until DeliverQueued is called. DeliverQueued
// must therefore run on the main thread, since the capture and listener lists have no lock.
struct QueuedLine {
    LogType type;
    std::string message;
    std::string stackTrace;
    bool enabled;  // the output switch when it was written
};

struct LogState {
    std::atomic<bool> enabled{true};
    std::atomic<bool> echo{true};
    std::atomic<LogType> echoFrom{LogType::Info};
    // Starts as whichever thread first touches the log, until SetMainThread names another.
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
    // Main thread only.
    std::vector<LogCapture*> captures;
    Event<const std::string&, const std::string&, LogType> received;
    // A member rather than a local, so its capacity is reused from one delivery to the next.
    std::vector<QueuedLine> delivering;
    // Other threads' lines, under `queueLock`; `hasQueued` spares the main thread the lock per frame.
    std::mutex queueLock;
    std::vector<QueuedLine> queued;
    std::atomic<bool> hasQueued{false};
};

// Built on first use, so logging from another file's static initialiser works too.
LogState& State() {
    static LogState state;
    return state;
}

// The message is printed with an explicit length because a string_view need not end in a null
// character.
void Print(LogType type, std::string_view message) {
    if (type == LogType::Info)
        std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
    else
        std::fprintf(stderr, "%s: %.*s\n", LogTypeName(type), int(message.size()), message.data());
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

void Log::Deliver(LogType type, std::string_view message, std::string_view stackTrace, bool enabled) {
    LogState& s = State();
    // Captures record the line even when output is switched off; only listeners depend on the
    // switch.
    for (LogCapture* c : s.captures) c->lines_.push_back({type, std::string(message)});
    if (enabled && !s.received.Empty()) s.received.Invoke(std::string(message), std::string(stackTrace), type);
}

void Log::Emit(LogType type, std::string_view message, std::string_view stackTrace, bool alwaysPrint) {
    LogState& s = State();
    // Read once, so printing and delivery agree even if another thread flips the switch in
    // between.
    const bool enabled = s.enabled;
    // alwaysPrint skips the echo settings but not the main switch. The threshold test relies on
    // the order of the LogType enumerators.
    if (enabled && (alwaysPrint || (s.echo && type >= s.echoFrom.load()))) Print(type, message);
    if (std::this_thread::get_id() == s.mainThread.load()) {
        Deliver(type, message, stackTrace, enabled);
        return;
    }
    std::lock_guard<std::mutex> lock(s.queueLock);
    // The line is copied into owned strings, since the caller's views may be gone by the time it
    // is delivered.
    s.queued.push_back({type, std::string(message), std::string(stackTrace), enabled});
    // Set under the same lock that guards its reset in DeliverQueued, so a new line's flag can't
    // be wiped by a delivery that missed the line.
    s.hasQueued = true;
}

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    Emit(type, message, stackTrace, false);
}

void Log::Alert(LogType type, std::string_view message) { Emit(type, message, {}, true); }

bool Log::Enabled() { return State().enabled; }
void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetEchoFrom(LogType least) { State().echoFrom = least; }

Subscription Log::Listen(Listener listener) {
    // Each listener is wrapped so that its exception ends only its own call; otherwise it would
    // leave Invoke, skip the later listeners and reach the code that logged.
    return State().received.Add(
        [listener = std::move(listener)](const std::string& message, const std::string& stackTrace, LogType type) {
            try {
                listener(message, stackTrace, type);
            } catch (const std::exception& e) {
                // Written straight to stderr, because logging the failure would call the same
                // listener again.
                std::fprintf(stderr, "log listener failed: %s (on the line \"%s\")\n", e.what(), message.c_str());
            } catch (...) {
                std::fprintf(stderr, "log listener failed: unknown exception (on the line \"%s\")\n", message.c_str());
            }
        });
}

void Log::Unlisten(Subscription subscription) { State().received.Remove(subscription); }

void Log::SetMainThread() { State().mainThread = std::this_thread::get_id(); }

void Log::DeliverQueued() {
    LogState& s = State();
    // A line queued just after this test waits for the next call.
    if (!s.hasQueued.load()) return;
    {
        std::lock_guard<std::mutex> lock(s.queueLock);
        // Swapping keeps the lock short: listeners run after it is released, and other threads go
        // on queueing into the emptied list.
        s.delivering.swap(s.queued);
        s.hasQueued = false;
    }
    // By index: a listener may log, which on this thread delivers at once and never touches the list.
    for (std::size_t i = 0; i < s.delivering.size(); ++i) {
        const QueuedLine& line = s.delivering[i];
        Deliver(line.type, line.message, line.stackTrace, line.enabled);
    }
    s.delivering.clear();
}

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
    auto& c = State().captures;
    // Removal is by address, so captures may end in any order and Deliver is left no dangling
    // pointer.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::vector<std::string> out;
    for (const LogLine& l : lines_)
        if (l.type == type) out.push_back(l.message);
    return out;
}

bool LogCapture::Contains(LogType type, std::string_view message) const { return Count(type, message) > 0; }

// The whole message has to match: after "disk full" is logged, counting "disk" gives 0.
int LogCapture::Count(LogType type, std::string_view message) const {
    return int(std::count_if(lines_.begin(), lines_.end(),
                             [&](const LogLine& l) { return l.type == type && l.message == message; }));
}

}  // namespace engine
