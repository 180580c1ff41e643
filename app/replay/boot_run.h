// The run from the boot scene: `gremble --headless --from-boot [--inputs FILE]`. The game starts at
// "BootScene" as at a launch and plays --frames frames (default 3600), tapping buttons and holding the
// level's buttons as the boot script says (app/replay/boot_script.h). The report lists every log
// line with its frame (the analytics events, ads and transitions among them), the scene at the end,
// the level being played and the saved progress.
#pragma once
#include "app/command_line.h"

namespace Replay {

// 0 when the script ran to its end, 3 for bad input (a bad script, a button that is not there when
// its tap is due, a file that cannot be written).
int RunFromBoot(const App::CommandLine& c);

}  // namespace Replay
