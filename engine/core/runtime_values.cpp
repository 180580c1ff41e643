// RuntimeValues: the store behind RuntimeValue members; see runtime_values.h.
#include "engine/core/runtime_values.h"

namespace engine {

std::size_t RuntimeValues::NewSlot() {
    static std::size_t next = 0;
    return next++;
}

void RuntimeValues::Keep(std::size_t slot, std::unique_ptr<Entry> entry) {
    if (slot >= entries_.size()) entries_.resize(slot + 1);
    entries_[slot] = std::move(entry);
    madeOrder_.push_back(slot);
}

void RuntimeValues::Clear() {
    // A value's destructor may reach another value (an event's callback holding a handle): each goes
    // while the ones made before it still stand.
    while (!madeOrder_.empty()) {
        const std::size_t slot = madeOrder_.back();
        madeOrder_.pop_back();
        std::unique_ptr<Entry> gone = std::move(entries_[slot]);
        gone.reset();
    }
    entries_.clear();
}

}  // namespace engine
