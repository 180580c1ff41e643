// Input: what the platform reported for this frame. Pointer events (mouse or fingers, each with an
// id) for the UI's routing, keys held and pressed this frame, and typed text.
//
// Platforms queue events at any time; the frame takes the queue at step 1, so everything a frame sees
// was reported before it started.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key : std::uint8_t { Escape, Left, Right, Up, Down, A, D, W, Space, Enter, Backspace, F11, Count };

enum class PointerPhase : std::uint8_t { Down, Move, Up };

struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 screen;  // pixels, origin at the lower-left corner
};

class Input {
public:
    // Platform side: report events for the next frame.
    static void QueuePointer(PointerEvent e);
    static void QueueKey(Key key, bool down);
    static void QueueText(const std::string& utf8);

    // Game side, valid for the current frame.
    static const std::vector<PointerEvent>& PointerEvents();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static const std::string& TextTyped();

    struct State {
        std::vector<PointerEvent> queuedPointers, pointers;
        std::vector<std::pair<Key, bool>> queuedKeys;
        std::string queuedText, text;
        std::array<bool, std::size_t(Key::Count)> held{}, down{}, up{};
        // Moves the queue into this frame's view; called by the frame at step 1.
        void BeginFrame();
    };
};

}  // namespace engine
