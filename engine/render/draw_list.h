// DrawList: what the UI hands the renderer each frame, in drawing order: quads with a sprite, a colour
// and a stencil state, and text runs. Rebuilt every frame into reused buffers; the renderer reads it and
// nothing else of the UI.
//
// Coordinates are screen pixels, origin at the lower-left corner.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Sprite;

// Stencil comparison numbers as materials carry them ("_StencilComp"): 0 disabled, 1 never, 2 less,
// 3 equal, 4 less-equal, 5 greater, 6 not-equal, 7 greater-equal, 8 always.
enum class StencilCompare : std::uint8_t { Disabled = 0, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

// The test passes where `reference <compare> stored value` holds, as glStencilFunc has it: under a mask
// that wrote 1, Greater with reference 1 passes only where the stored value is still 0.
struct StencilState {
    StencilCompare compare = StencilCompare::Disabled;  // test against `reference`; Disabled: no test
    std::uint8_t reference = 0;
    bool write = false;        // this quad writes `reference` into the stencil where it covers
    bool colorWrite = true;    // a mask shape may write stencil only
    bool operator==(const StencilState&) const = default;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct DrawQuad {
    Vec2 corners[4];  // lower-left, lower-right, upper-right, upper-left
    const Sprite* sprite = nullptr;  // null: a flat colour
    Color color;
    StencilState stencil;

    // An axis-aligned quad covering `r`.
    static DrawQuad FromRect(const Rect& r, const Sprite* sprite, Color color, StencilState stencil = {}) {
        DrawQuad q;
        q.corners[0] = {r.x, r.y};
        q.corners[1] = {r.x + r.width, r.y};
        q.corners[2] = {r.x + r.width, r.y + r.height};
        q.corners[3] = {r.x, r.y + r.height};
        q.sprite = sprite;
        q.color = color;
        q.stencil = stencil;
        return q;
    }
};

struct DrawText {
    std::string text;  // reused buffer: assigned, never reallocated while unchanged
    Rect rect;
    float fontSize = 24;
    Color color;
    TextAlign align = TextAlign::Center;
    StencilState stencil;
};

struct DrawItem {
    enum class Kind : std::uint8_t { Quad, Text } kind;
    std::uint32_t index;  // into quads or texts
};

struct DrawList {
    std::vector<DrawQuad> quads;
    std::vector<DrawText> texts;
    std::vector<DrawItem> items;
    // Clears for a new frame, keeping every buffer's capacity.
    void Clear() {
        quads.clear();
        items.clear();
        textCount = 0;
    }
    // Text runs are kept (not cleared) so their strings reuse their storage; textCount says how many
    // are live this frame.
    std::size_t textCount = 0;
};

}  // namespace engine
