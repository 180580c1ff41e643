// The level commands: arguments checked, preferences placed, the run, the files written.
#include "app/replay/level_command.h"

#include <cstdio>
#include <fstream>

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
    out.close();
    return bool(out);
}

int Finish(const PlayReport& report, const std::string& reportPath) {
    const std::string json = FormatReport(report);
    if (reportPath.empty())
        std::fputs(json.c_str(), stdout);
    else if (!WriteText(reportPath, json))
        return BadInput("cannot write the report to '" + reportPath + "'");
    return ExitStatus(report.result);
}

int RunHeadless(const LevelCommand& c) {
    if (!c.record.empty()) return BadInput("--record needs the window: leave out --headless");
    if (c.watch) return BadInput("--watch needs the window: leave out --headless");
    PlayOptions options;
    options.level = ParseLevel(c.level);
    if (c.frames >= 0) options.maxFrames = c.frames;
    std::string error;
    if (!c.inputs.empty()) {
        auto script = LoadInputScript(c.inputs, error);
        if (!script) return BadInput(error);
        options.script = std::move(*script);
    }
    DataDirectory data(c.dataDir, true);
    const auto report = PlayHeadless(options, error);
    if (!report) return BadInput(error);
    return Finish(*report, c.report);
}

int RunWindow(const LevelCommand& c) {
    WindowOptions window;
    std::string error;
    if (!c.inputs.empty()) {
        auto script = LoadInputScript(c.inputs, error);
        if (!script) return BadInput(error);
        window.script = std::move(*script);
    }
    if (!c.screenshot.empty()) {
        if (c.frames <= 0) return BadInput("--screenshot needs --frames N (N > 0)");
        window.screenshot = c.screenshot;
        window.frames = int(c.frames);
    } else if (c.frames >= 0) {
        return BadInput("--frames limits a headless run: add --headless");
    }
    if (c.watch && (!c.screenshot.empty() || !c.record.empty()))
        return BadInput("--watch plays on until the window closes: leave out --screenshot and --record");
    window.watch = c.watch;
    DataDirectory data(c.dataDir, false);
    WindowPlay play = PlayInWindow(ParseLevel(c.level), window);
    if (!play.report) return BadInput(play.error);
    if (!c.record.empty() && !WriteText(c.record, FormatInputScript(play.recorded)))
        return BadInput("cannot write the recording to '" + c.record + "'");
    if (c.report.empty()) return c.screenshot.empty() ? ExitStatus(play.report->result) : 0;
    return Finish(*play.report, c.report);
}

}  // namespace

int RunLevelCommand(const LevelCommand& c) {
    if (c.level.empty()) return BadInput("--level needs a level number or a resource path");
    return c.headless ? RunHeadless(c) : RunWindow(c);
}

}  // namespace Replay
