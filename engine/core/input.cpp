// Input: the per-frame view of the platform's event queue.
#include "engine/core/input.h"

#include "engine/core/runtime.h"

namespace engine {
namespace {
Input::State& S() { return Runtime::Get().input(); }
}  // namespace

void Input::State::BeginFrame() {
    pointers.clear();
    pointers.swap(queuedPointers);
    text.clear();
    text.swap(queuedText);
    down.fill(false);
    up.fill(false);
    for (auto [key, isDown] : queuedKeys) {
        auto i = std::size_t(key);
        if (isDown && !held[i]) down[i] = true;
        if (!isDown && held[i]) up[i] = true;
        held[i] = isDown;
    }
    queuedKeys.clear();
}

void Input::QueuePointer(PointerEvent e) { S().queuedPointers.push_back(e); }
void Input::QueueKey(Key key, bool down) { S().queuedKeys.emplace_back(key, down); }
void Input::QueueText(const std::string& utf8) { S().queuedText += utf8; }

const std::vector<PointerEvent>& Input::PointerEvents() { return S().pointers; }
bool Input::GetKey(Key key) { return S().held[std::size_t(key)]; }
bool Input::GetKeyDown(Key key) { return S().down[std::size_t(key)]; }
bool Input::GetKeyUp(Key key) { return S().up[std::size_t(key)]; }
const std::string& Input::TextTyped() { return S().text; }

}  // namespace engine
