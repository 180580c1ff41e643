// Sprite: a picture to draw, generated at start-up from its definition in content (shapes, colours),
// never read from a binary file. Its pixel size is what SetNativeSize uses; pixelsPerUnit turns pixels
// into world units for sprite renderers.
#pragma once
#include <string>

#include "engine/content/asset.h"
#include "engine/core/math.h"

namespace engine {

class Sprite : public Asset {
public:
    Vec2 pixelSize{100, 100};
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 within the picture
    // Where the renderer finds the picture: a key of the generated atlas, set by the art generator.
    std::string atlasKey;
    // Where the picture lies in the atlas texture: u, v of its top-left corner and its width and height,
    // in 0..1 texture units with v growing downward (the atlas's row order). Set by the art generator.
    Rect uv{0, 0, 1, 1};

    Vec2 worldSize() const { return pixelSize / pixelsPerUnit; }
};

}  // namespace engine
