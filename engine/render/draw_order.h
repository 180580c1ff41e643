// SortForDrawing: the world's drawing order for anything with a sortingOrder (sprite renderers,
// particle effects): by sortingOrder, then creation order.
#pragma once
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
void SortForDrawing(std::vector<T*>& items) {
    // std::sort with creation order as the tie-break: stable_sort would allocate a buffer every frame.
    std::sort(items.begin(), items.end(), [](const T* a, const T* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->CreationOrder() < b->CreationOrder();
    });
}

}  // namespace engine
