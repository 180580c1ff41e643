// The level commands: files checked, preferences placed, the run, the files written.
#include "app/replay/level_command.h"

#include <cstdio>
#include <fstream>

#include "app/file_checks.h"
#include "app/replay/data_directory.h"
#include "app/replay/headless_play.h"
#include "app/replay/window_play.h"

namespace Replay {
namespace {

int BadInput(const std::string& message) {
    std::fprintf(stderr, "gremble: %s\n", message.c_str());
    return kBadInput;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffered bytes, so a write that fails only at that point still turns the
    // result false; testing the stream before it could miss that.
    out.close();
    return bool(out);
}

// The first reason the command's files stop it, or empty.
std::string CheckFiles(const App::CommandLine& c) {
    const std::pair<const std::string*, const char*> outputs[] = {
        {&c.report, "the report"}, {&c.record, "the recording"}, {&c.screenshot, "the screenshot"}};
    // An empty path is an output that was not asked for. The first refusal ends the check, so one
    // reason is reported at a time.
    for (const auto& [path, what] : outputs)
        if (!path->empty())
            if (std::string why = App::CannotWrite(*path, what); !why.empty()) return why;
    if (!c.dataDir.empty()) return App::NotADirectory(c.dataDir, "the data directory");
    return {};
}

// The exit status follows the play's result, unless the report file cannot be written: then even a
// win returns kBadInput.
int Finish(const PlayReport& report, const std::string& reportPath) {
    const std::string json = FormatReport(report);
    if (reportPath.empty())
        std::fputs(json.c_str(), stdout);
    else if (!WriteText(reportPath, json))
        return BadInput("cannot write the report to '" + reportPath + "'");
    return ExitStatus(report.result);
}

int RunHeadless(const App::CommandLine& c, const LevelId& level) {
    PlayOptions options;
    options.level = level;
    // A negative count leaves the 3600 frame limit of PlayOptions in place.
    if (c.frames >= 0) options.maxFrames = c.frames;
    std::string error;
    if (!c.inputs.empty()) {
        auto script = LoadInputScript(c.inputs, error);
        if (!script) return BadInput(error);
        options.script = std::move(*script);
    }
    // Made after the script has parsed, so a bad script ends the command before the preferences
    // are redirected, and before the play, which uses the directory set here. It has to stay in
    // scope until PlayHeadless returns, as its destructor removes a temporary directory.
    DataDirectory data(c.dataDir, Saves::Scratch);
    const auto report = PlayHeadless(options, error);
    if (!report) return BadInput(error);
    return Finish(*report, c.report);
}

int RunWindow(const App::CommandLine& c, const LevelId& level) {
    WindowOptions window;
    if (!c.inputs.empty()) {
        std::string error;
        auto script = LoadInputScript(c.inputs, error);
        if (!script) return BadInput(error);
        window.script = std::move(*script);
    }
    window.watch = c.watch;
    window.width = c.windowWidth;
    window.height = c.windowHeight;
    if (!c.screenshot.empty()) {
        window.screenshot = c.screenshot;
        // The frame count is passed on only with a screenshot; without one, WindowOptions keeps
        // its own value.
        window.frames = int(c.frames);
    }
    window.stateFile = c.stateFile;
    // A screenshot is a tool's picture: it plays on a copy of the saves it is given (or a new game), so
    // repeated pictures of deaths never lower anyone's death counter.
    DataDirectory data(c.dataDir, c.screenshot.empty() ? Saves::Player : Saves::ScratchCopy);
    WindowPlay play = PlayInWindow(level, window);
    if (!play.report) return BadInput(play.error);
    // The recording goes out before the report, so when it cannot be written the command returns
    // kBadInput and no report follows.
    if (!c.record.empty() && !WriteText(c.record, FormatInputScript(play.recorded)))
        return BadInput("cannot write the recording to '" + c.record + "'");
    // Unlike a headless run, the window prints no report when no path is given. A screenshot then
    // returns 0 however the play ended: a death gives 0 with a screenshot alone, but 1 once a
    // report path is given too, through Finish.
    if (c.report.empty()) return c.screenshot.empty() ? ExitStatus(play.report->result) : 0;
    return Finish(*play.report, c.report);
}

}  // namespace

int RunLevelCommand(const App::CommandLine& c) {
    if (std::string why = CheckFiles(c); !why.empty()) return BadInput(why);
    const LevelId level = ParseLevel(c.level);
    if (std::string why = MissingLevel(level); !why.empty()) return BadInput(why);
    return c.headless ? RunHeadless(c, level) : RunWindow(c, level);
}

}  // namespace Replay
