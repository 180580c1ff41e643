// The engine's log: four levels, an output switch, a notification for every message, and a capture
// that tests use to assert on exact lines.
//
// Output goes to stderr as "<message>" for info and "<level>: <message>" otherwise, for the lines at
// or above the echo's least level (SetEchoFrom: every line by default; the window keeps its terminal
// to warnings and errors). Captures and listeners see every line whatever is printed. Turning output
// off (SetEnabled(false)) silences both the printing and the notification, as a switched-off engine
// log does on a device.
//
// Any thread may write. A line written on another thread than the main one (the thread that made the
// Runtime) is printed at once, and reaches the captures and the listeners on the main thread when the
// next frame begins (DeliverQueued). Listeners and captures therefore only ever run on the main thread.
#pragma once
#include <functional>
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
    // (message, stack-trace text, kind).
    using Listener = std::function<void(const std::string&, const std::string&, LogType)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An exception's message; the stack-trace text goes to the notification only.
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
    // A line that is printed to stderr even while echo is off (the output switch still silences it):
    // for problems a player must hear of in a quiet run too, such as saved data that could not be read.
    static void Alert(LogType type, std::string_view message);

    static bool Enabled();
    static void SetEnabled(bool enabled);
    // Whether lines are printed to stderr; on by default. Tests and the headless runner may silence it
    // without touching the engine's log switch.
    static void SetEcho(bool echo);
    // The least level printed while echo is on: Info (every line, the default) or higher.
    static void SetEchoFrom(LogType least);

    // Joins the notification of every message while the log is enabled. A listener that throws does not
    // stop the line or the other listeners: the exception is reported on stderr, never into the log
    // (so a listener that logs cannot recurse through its own failure), and the game goes on.
    static Subscription Listen(Listener listener);
    static void Unlisten(Subscription subscription);

    // The thread whose lines are delivered at once; the Runtime's constructor makes its thread the one.
    static void SetMainThread();
    // Delivers the lines other threads wrote since the last call, in the order they were written. The
    // Runtime calls it when a frame begins; allocates nothing when there is nothing to deliver.
    static void DeliverQueued();

private:
    static void Emit(LogType type, std::string_view message, std::string_view stackTrace, bool alwaysPrint);
    // Captures and listeners of one line, on the main thread.
    static void Deliver(LogType type, std::string_view message, std::string_view stackTrace, bool enabled);
};

// Records every line written while it lives (whether or not output is enabled). Captures nest: each
// sees every line. Make and read captures on the main thread.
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
