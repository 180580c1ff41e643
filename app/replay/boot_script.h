// Boot scripts: what a run from the boot scene does, one event per line.
//
//     # comment (also after an event)
//     <frame> tap <button name>          a press and release of the active button of that name
//     <frame> <left|right|jump> <down|up>  a hold button, as in a level's input script
//     @level <n>                          the frames below count from level n's start, once the
//                                         screen has opened over it (the first frame presses reach)
//
// Frames count from 1 (the first frame of the run, or of the level named by the last "@level") and
// never go backwards within a section. A line that does not parse refuses the whole script with
// "<file>:<line>: <what>".
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/input_script.h"

namespace Replay {

struct BootEvent {
    long long frame = 1;
    std::string tap;  // the button to tap; empty for a hold-button event
    InputEvent hold;
};

struct BootSection {
    int level = 0;  // 0: counted from the start of the run
    std::vector<BootEvent> events;
};

struct BootScript {
    std::vector<BootSection> sections;
};

std::optional<BootScript> ParseBootScript(std::string_view text, std::string_view fileName, std::string& error);
std::optional<BootScript> LoadBootScript(const std::filesystem::path& file, std::string& error);

}  // namespace Replay
