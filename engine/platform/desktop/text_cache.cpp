// TextCache: rendering, uploading and evicting text textures.
#include "engine/platform/desktop/text_cache.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine::desktop {

// Turns strings into GL textures through SDL2_ttf and hands back the same texture while it stays
// in use. Open comes first, since fonts are opened on demand from the path it stores. Get stamps
// an entry with the caller's frame number and Sweep measures age from that stamp, so both need the
// same counter. On destruction the fonts are closed before TTF_Quit, which they must not outlive.
TextCache::~TextCache() {
    for (Entry& e : entries_) glDeleteTextures(1, &e.texture.id);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

bool TextCache::Open(const std::string& fontPath) {
    if (TTF_Init() != 0) {
        Log::Error(fmt::format("text: SDL2_ttf cannot start: {}", TTF_GetError()));
        return false;
    }
    ttfStarted_ = true;
    fontPath_ = fontPath;
    // Opening one size now makes a bad path fail here rather than at the first text; the font
    // stays cached for size 24.
    if (!Font(24)) return false;
    return true;
}

TTF_Font* TextCache::Font(int pixelSize) {
    for (auto& [size, font] : fonts_)
        if (size == pixelSize) return font;
    if (!ttfStarted_) return nullptr;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font) {
        Log::Error(fmt::format("text: cannot open {}: {}", fontPath_, TTF_GetError()));
        return nullptr;
    }
    fonts_.emplace_back(pixelSize, font);
    return font;
}

const TextCache::Texture* TextCache::Get(std::string_view text, int pixelSize, std::int64_t frame) {
    if (text.empty()) return nullptr;
    // Clamped before the lookup, so sizes 2 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    for (Entry& e : entries_) {
        if (e.size == pixelSize && e.text == text) {
            e.lastUsed = frame;
            return &e.texture;
        }
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    // A string_view need not end in a null, which the C call below requires.
    const std::string owned(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    // SDL2_ttf's surfaces are ARGB8888 with a pitch of its own choosing: convert to RGBA byte order and
    // tell GL the row length, or rows shear.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    auto* px = static_cast<std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::uint8_t* row = px + std::size_t(y) * std::size_t(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            std::uint8_t* p = row + x * 4;
            // Premultiplies in int, so nothing overflows: white at alpha 128 becomes 255 * 128 /
            // 255 = 128.
            for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(p[c] * p[3] / 255);
        }
    }
    Entry e;
    e.text = owned;
    e.size = pixelSize;
    e.lastUsed = frame;
    e.texture.width = rgba->w;
    e.texture.height = rgba->h;
    glGenTextures(1, &e.texture.id);
    glBindTexture(GL_TEXTURE_2D, e.texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL counts this in pixels, not bytes: a pitch of 64 gives 16.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    // This setting belongs to the context, so left in place it would skew later uploads elsewhere.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    entries_.push_back(std::move(e));
    return &entries_.back().texture;
}

void TextCache::Sweep(std::int64_t frame) {
    std::erase_if(entries_, [&](Entry& e) {
        // Last used at frame 100, an entry survives a sweep at 400 and goes at 401.
        if (frame - e.lastUsed <= kKeepFrames) return false;
        // Entry has no destructor to free its texture, so erasing alone would leak it.
        glDeleteTextures(1, &e.texture.id);
        return true;
    });
}

}  // namespace engine::desktop
