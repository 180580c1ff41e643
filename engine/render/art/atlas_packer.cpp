// AtlasPacker: shelf packing.
#include "engine/render/art/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace engine::art {

PackResult Pack(const std::vector<PackedRect>& sizes, int textureWidth, int gap) {
    PackResult r;
    r.width = textureWidth;
    r.rects.resize(sizes.size());
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });
    int x = gap, y = gap, shelf = 0;
    for (std::size_t i : order) {
        const int w = std::min(sizes[i].width, textureWidth - 2 * gap), h = sizes[i].height;
        if (x + w + gap > textureWidth) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        r.rects[i] = {x, y, w, h};
        x += w + gap;
        shelf = std::max(shelf, h);
    }
    const int used = y + shelf + gap;
    r.height = 1;
    while (r.height < used) r.height *= 2;
    return r;
}

}  // namespace engine::art
