// ScriptPresser: one pointer id per button, pressed at the centre of its rectangle.
#include "app/replay/script_presser.h"

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace Replay {
namespace {

// Pointer ids of the script's fingers: one per button.
constexpr int kFirstPointer = 1;

engine::Vec2 CentreOf(const engine::SceneObject& element) {
    const engine::Rect r = engine::FrameOf(element, engine::ScreenSize()).ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

void ScriptPresser::Queue(long long frame) { Take(frame, engine::Runtime::Get().input().queuedPointers); }

void ScriptPresser::Press(long long frame) { Take(frame, engine::Runtime::Get().input().pointers); }

void ScriptPresser::Take(long long frame, std::vector<engine::PointerEvent>& into) {
    const auto& events = script_->events;
    for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
        const InputEvent& e = events[next_];
        bool& isHeld = held_[std::size_t(e.button)];
        if (isHeld == e.down) continue;
        isHeld = e.down;
        const engine::SceneObject& element = host_->button(e.button).gameObject();
        const auto phase = e.down ? engine::PointerPhase::Down : engine::PointerPhase::Up;
        into.push_back({kFirstPointer + int(e.button), phase, CentreOf(element)});
    }
}

}  // namespace Replay
