// BootPresser: does a boot script's events on a headless run as the player would: taps and text
// through the pointer routing at the element's centre, keys and focus changes through the platform's
// queues, so they reach the game at the start of the next frame stepped.
//
// A tap or a typed text finds its element when it is due: the first active, interactable button (or
// text field) of that name in the loaded scenes, or the test-ad overlay's btn_close, btn_accept and
// btn_decline while they are on screen. A hold-button line before a level plays presses nothing, as
// in the scene there is no such button. The direction and jump keys press the level's buttons as the
// window's keys do (host_keys.h).
#pragma once
#include <string>

#include "app/replay/boot_script.h"
#include "engine/headless/headless_runner.h"

namespace Replay {

class BootPresser {
public:
    explicit BootPresser(engine::HeadlessRunner& runner);
    // Empty when done; else why the step cannot be done now ("no active button named 'btn_x'").
    std::string Press(const BootEvent& event);

private:
    engine::HeadlessRunner* runner_;
};

}  // namespace Replay
