// Image: an RGBA picture in memory, 8 bits a channel, rows top to bottom, colours premultiplied by
// alpha (so linear filtering never darkens edges).
#pragma once
#include <cstdint>
#include <vector>

namespace engine::art {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    void Resize(int w, int h) {
        width = w;
        height = h;
        rgba.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    }
    std::uint8_t* at(int x, int y) { return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    }
};

}  // namespace engine::art
