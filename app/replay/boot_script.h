// Boot scripts: what a run from the boot scene does, one event per line.
//
//     # comment (also after an event)
//     <frame> tap <button name>          a press and release of the active button of that name (the
//                                         test ads' btn_close and the consent dialog's btn_accept and
//                                         btn_decline too)
//     <frame> <left|right|jump> <down|up>  a hold button, as in a level's input script
//     <frame> key <escape|back|left|right|jump> <down|up>
//                                         a key as the desktop reports it: escape (the phone's back
//                                         key) runs the back action, the others hold their buttons
//     <frame> focus <lost|gained>         the application losing or regaining focus (a phone's home
//                                         button and the return to the game)
//     <frame> type <field name> "text"    a tap on the active text field of that name, then the text
//                                         typed into it (the quotes hold it, spaces included)
//     @level <n>                          the frames below count from level n's start, once the
//                                         screen has opened over it (the first frame presses reach)
//
// Frames count from 1 (the first frame of the run, or of the level named by the last "@level") and
// never go backwards within a section. A line that does not parse refuses the whole script with
// "<file>:<line>: <what>". "#" always starts a comment, so a typed text cannot hold one.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/input_script.h"
#include "engine/core/input.h"

namespace Replay {

enum class BootAction { Tap, Hold, Key, Focus, Type };

struct BootEvent {
    long long frame = 1;
    int line = 0;  // the script's line, for a step that cannot be done
    BootAction action = BootAction::Tap;
    std::string target;  // Tap: the button; Type: the text field
    std::string text;    // Type: what is typed
    InputEvent hold;     // Hold
    engine::Key key = engine::Key::Escape;  // Key
    bool down = true;                       // Key: down or up; Focus: gained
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
