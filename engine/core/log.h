// The engine's log: four levels, an output switch, a notification for every message, and a capture
// that tests use to assert on exact lines.
//
// Output goes to stderr as "<message>" for info and "<level>: <message>" otherwise. Turning output off
// (SetEnabled(false)) silences both the printing and the notification, as a switched-off engine log
// does on a device.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

const char* LogTypeName(LogType type);

struct LogLine {
    LogType type;
    std::string message;
    bool operator==(const LogLine&) const = default;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An exception's message; the stack-trace text goes to the notification only.
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    static bool Enabled();
    static void SetEnabled(bool enabled);
    // Whether lines are printed to stderr; on by default. Tests and the headless runner may silence it
    // without touching the engine's log switch.
    static void SetEcho(bool echo);

    // Every message while the log is enabled: (message, stack-trace text, kind). Runs on the caller's
    // thread, which is the main thread for everything the game logs.
    static Event<const std::string&, const std::string&, LogType>& MessageReceived();
};

// Records every line written while it lives (whether or not output is enabled). Captures nest: each
// sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Messages(LogType type) const;
    bool Contains(LogType type, std::string_view message) const;
    int Count(LogType type, std::string_view message) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace engine
