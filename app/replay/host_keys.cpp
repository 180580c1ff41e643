// The host's key bindings.
#include "app/replay/host_keys.h"

namespace Replay {

// Gives each of the three button names several keys, so players can use arrows, letters or space
// alike.
void BindHostKeys(engine::KeyButtonBinding& keys) {
    using engine::Key;
    for (Key k : {Key::Left, Key::A}) keys.Bind(k, "btn_left");
    for (Key k : {Key::Right, Key::D}) keys.Bind(k, "btn_right");
    for (Key k : {Key::Up, Key::W, Key::Space}) keys.Bind(k, "btn_jump");
}

}  // namespace Replay
