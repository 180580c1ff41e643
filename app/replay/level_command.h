// The level commands of the command line:
//   gremble --headless --level N|PATH [--inputs FILE] [--frames MAX] [--data-dir DIR] [--report FILE]
//   gremble --level N|PATH [--inputs FILE] [--record FILE] [--data-dir DIR] [--report FILE]
//   gremble --level N|PATH --watch
//   gremble --screenshot PNG --level N|PATH [--inputs FILE] --frames K
// Headless, the report goes to stdout without --report. Exit status: 0 win, 1 death, 2 neither,
// 3 bad input (a bad script, an unknown level, bad arguments, a file that cannot be written, no
// window), with the reason on stderr.
//
// Without --data-dir a headless run keeps its preferences in a fresh temporary directory, removed
// afterwards, so a replay neither reads nor changes the player's saved progress; the window plays on
// the player's own.
#pragma once
#include <string>

namespace Replay {

struct LevelCommand {
    bool headless = false;
    std::string level;
    std::string inputs, dataDir, report, record;
    bool watch = false;      // window runs: reload the level when its files change
    std::string screenshot;  // window runs: offscreen, `frames` frames, the last one as a PNG
    long long frames = -1;  // headless frame limit; -1 for the default
};

int RunLevelCommand(const LevelCommand& command);

}  // namespace Replay
