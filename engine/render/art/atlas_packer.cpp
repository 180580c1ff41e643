// AtlasPacker: shelf packing.
#include "engine/render/art/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace engine::art {

// Fills a shelf from left to right and opens another below it when the width runs out; results are
// stored by input index, so sorting never disturbs the caller's order.
PackResult Pack(const std::vector<PackedRect>& sizes, int textureWidth, int gap, int maxHeight) {
    PackResult r;
    r.width = textureWidth;
    r.rects.resize(sizes.size());
    r.placed.assign(sizes.size(), false);
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // The first rectangle goes first, so it is placed whenever it fits at all; the rest tallest first.
    if (!order.empty())
        std::stable_sort(order.begin() + 1, order.end(),
                         [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });
    int x = gap, y = gap, shelf = 0;
    for (std::size_t i : order) {
        // The clamp guarantees that a rectangle fits an empty shelf, so one new shelf is always
        // enough.
        const int w = std::min(sizes[i].width, textureWidth - 2 * gap), h = sizes[i].height;
        const bool newShelf = x + w + gap > textureWidth;
        const int top = newShelf ? y + shelf + gap : y;
        // Skipping before x, y and shelf change lets a later, shorter rectangle still use the
        // current shelf.
        if (top + h + gap > maxHeight) continue;
        if (newShelf) {
            x = gap;
            y = top;
            shelf = 0;
        }
        r.rects[i] = {x, y, w, h};
        r.placed[i] = true;
        x += w + gap;
        // The maximum matters because the unsorted first rectangle may be shorter than its
        // neighbours: 24 then 80 gives 80.
        shelf = std::max(shelf, h);
    }
    const int used = y + shelf + gap;
    // Doubles from 1, so 1030 used rows give 2048 and empty input with no gap gives 1.
    r.height = 1;
    while (r.height < used) r.height *= 2;
    return r;
}

}  // namespace engine::art
