// ButtonEvents: joining and leaving the three OnPointer events.
#include "app/replay/button_events.h"

namespace Replay {

// Keeps the joined buttons and their subscriptions in two arrays with the same index, so Leave can
// undo what Join did. The index is also cast to Button, so the array order must match that enum.
// An empty slot is skipped.
void ButtonEvents::Join(const HoldButtons& buttons, const std::function<void(Button, bool)>& callback) {
    Leave();
    buttons_ = buttons;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (ActionButton* b = buttons_[i].Get())
            joined_[i] = b->OnPointer.Add([callback, button = Button(i)](bool down) { callback(button, down); });
}

void ButtonEvents::Leave() {
    // A button destroyed since Join yields null here and is passed over.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (ActionButton* b = buttons_[i].Get()) b->OnPointer.Remove(joined_[i]);
    joined_ = {};
}

}  // namespace Replay
