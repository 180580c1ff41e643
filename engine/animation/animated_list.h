// AnimatedList<T>: the enabled components an animation-phase system advances (animation players,
// particle effects), in the order they were enabled.
//
// Components join in OnEnable and leave in OnDisable. Leaving while the list is being walked (an
// animation that deactivates a child with its own player) only blanks the entry; blanks go when the
// walk ends. A component whose destruction was requested is skipped until it leaves.
#pragma once
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class AnimatedList {
public:
    AnimatedList() { items_.reserve(64); }

    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        if (walking_) *it = nullptr;
        else items_.erase(it);
    }

    // Calls f(T&) for every live entry, including ones added meanwhile.
    template <class F>
    void ForEach(F f) {
        walking_ = true;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (T* item = items_[i]; item && item->isActiveAndEnabled()) f(*item);
        walking_ = false;
        items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
    }

private:
    std::vector<T*> items_;
    bool walking_ = false;
};

}  // namespace engine
