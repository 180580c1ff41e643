// The gremble command line: every option in one table (command_line.cpp), parsed into CommandLine.
//
// Options are "--name" flags or "--name VALUE" / "--name=VALUE". An unknown option, a missing or bad
// value, a repeated option or options that do not go together is a usage error: ParseCommandLine
// returns nothing with the reason in `error`, and the caller prints it, then UsageText(), and exits 3.
// A value may not start with "--" (that is the next option, so the value is missing).
//
// To add an option: a member here, then a row in kOptions (name, value name, help, setter).
#pragma once
#include <optional>
#include <span>
#include <string>

namespace App {

struct CommandLine {
    bool help = false, version = false;
    bool headless = false, demo = false;
    // Headless: the game from "BootScene", driven by an --inputs boot script.
    bool fromBoot = false;
    long long frames = -1;  // -1: not given
    std::string screenshot, scene, stateFile;
    // A level run: any of these given (without --from-boot).
    std::string level, inputs, report, record;
    // Where the saves and the SDK log go, for any run of the game (the player's own when empty).
    std::string dataDir;
    // The window prints every log line, not only warnings and errors.
    bool verbose = false;
    bool watch = false;   // window level run: reload the level as its files change
    // Window level run: the window's size in pixels (0 × 0: the game's portrait default).
    int windowWidth = 0, windowHeight = 0;
    std::string gallery;  // the directory for the level gallery
    // The simulated SDKs (app/service_options.h), for any run.
    std::string servicesProfile, remoteConfigUrl, remoteConfigFile, analyticsUrl;
    bool servicesLog = false;

    bool levelRun() const;
    // The scene of the demo modes: --scene, or "demo".
    std::string demoScene() const { return scene.empty() ? "demo" : scene; }
};

// `args` without the program's name.
std::optional<CommandLine> ParseCommandLine(std::span<const char* const> args, std::string& error);

// The synopsis and one line per option of the table.
std::string UsageText();
// "gremble <version>".
std::string VersionText();

}  // namespace App
