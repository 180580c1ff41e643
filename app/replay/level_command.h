// The level commands of the command line (see command_line.h for the options):
//   gremble --headless --level N|PATH [--inputs FILE] [--frames MAX] [--data-dir DIR] [--report FILE]
//   gremble --level N|PATH [--inputs FILE] [--record FILE] [--data-dir DIR] [--report FILE]
//   gremble --level N|PATH --watch
//   gremble --screenshot FILE --level N|PATH [--inputs FILE] [--data-dir DIR] --frames K
// In the window, --inputs replays the script frame for frame as headless (the screenshot then shows
// frame K of that replay, or the last frame, with a warning, when the window closes after the finish
// before frame K); --watch reloads the level as its files change (level_watch.h).
// Headless, the report goes to stdout without --report. Exit status: 0 win, 1 death, 2 neither
// (also when the window is closed before the finish), 3 bad input (a bad script, an unknown level
// or one that fails to load, a file that cannot be written, no window), with the reason on stderr.
//
// Everything that can be checked before the run is: the level's file, the script, the data
// directory and the paths to write, so a play is never lost to a bad path.
//
// Without --data-dir a headless run and a screenshot keep their preferences in a fresh temporary
// directory, removed afterwards, so a replay neither reads nor changes the player's saved progress;
// the window plays on the player's own.
#pragma once
#include "app/command_line.h"

namespace Replay {

// `command` has passed ParseCommandLine, and levelRun() is true.
int RunLevelCommand(const App::CommandLine& command);

}  // namespace Replay
