// Input: the per-frame view of the platform's event queue.
#include "engine/core/input.h"

#include "engine/core/runtime.h"

namespace engine {
namespace {
// Turns events that arrive at any time into a view that holds still for a frame. The Queue methods
// append to the queues, BeginFrame moves these into the current state, and the getters read only
// that state.
Input::State& InputState() { return Runtime::Get().input(); }
}  // namespace

void Input::State::BeginFrame() {
    pointers.clear();
    // The queue gets the cleared list back, so it starts empty.
    pointers.swap(queuedPointers);
    text.clear();
    text.swap(queuedText);
    down.fill(false);
    up.fill(false);
    // Replayed in order: a press and release queued together set both down and up and leave held
    // false, while a repeated press of a held key sets nothing.
    for (auto [key, isDown] : queuedKeys) {
        auto i = std::size_t(key);
        if (isDown && !held[i]) down[i] = true;
        if (!isDown && held[i]) up[i] = true;
        held[i] = isDown;
    }
    queuedKeys.clear();
}

void Input::QueuePointer(PointerEvent e) { InputState().queuedPointers.push_back(e); }
void Input::QueueKey(Key key, bool down) { InputState().queuedKeys.emplace_back(key, down); }
void Input::QueueText(const std::string& utf8) { InputState().queuedText += utf8; }

const std::vector<PointerEvent>& Input::PointerEvents() { return InputState().pointers; }
bool Input::GetKey(Key key) { return InputState().held[std::size_t(key)]; }
bool Input::GetKeyDown(Key key) { return InputState().down[std::size_t(key)]; }
bool Input::GetKeyUp(Key key) { return InputState().up[std::size_t(key)]; }
const std::string& Input::TextTyped() { return InputState().text; }

}  // namespace engine
