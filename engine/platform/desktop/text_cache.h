// TextCache: text runs rendered by SDL2_ttf into GL textures, kept per (string, pixel size).
//
// Text is rendered white, premultiplied, so one texture serves every colour (the quad's colour tints
// it). A texture unused for `kKeepFrames` frames is dropped at the next Sweep. Needs a current GL
// context for Get and Sweep.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/desktop/gl.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::desktop {

class TextCache {
public:
    static constexpr std::int64_t kKeepFrames = 300;
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False (with a logged error) when SDL2_ttf or the font cannot open; Get then returns null.
    bool Open(const std::string& fontPath);
    // The texture of `text` at `pixelSize`, made on first use; null for empty text or a failure. The
    // pointer is valid until the next Get or Sweep.
    const Texture* Get(std::string_view text, int pixelSize, std::int64_t frame);
    void Sweep(std::int64_t frame);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string text;
        int size = 0;
        Texture texture;
        std::int64_t lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize);

    std::string fontPath_;
    bool ttfStarted_ = false;
    std::vector<std::pair<int, TTF_Font*>> fonts_;
    std::vector<Entry> entries_;
};

}  // namespace engine::desktop
