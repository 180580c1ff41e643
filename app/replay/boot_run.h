// The run from the boot scene: `gremble --headless --from-boot [--inputs FILE]`. The game starts at
// "BootScene" as at a launch and plays --frames frames (default 3600), tapping buttons, holding the
// level's buttons, pressing keys, typing and changing the focus as the boot script says
// (app/replay/boot_script.h). The report holds the scene at the end, the level being played and the
// saved progress, then the run's record (every log line, ad step, analytics event and transition with
// its frame, app/replay/run_recorder.h), written as a level run's report ends.
#pragma once
#include "app/command_line.h"

namespace Replay {

// 0 when the script ran to its end, 3 for bad input (a bad script, a file that cannot be written) and
// for a step that cannot be done (a button or field not there when its tap is due): the run stops at
// that frame and its report is still written, with the step in "failedStep" (frame, line, reason).
int RunFromBoot(const App::CommandLine& c);

}  // namespace Replay
