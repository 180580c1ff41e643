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

    Vec2 worldSize() const { return pixelSize / pixelsPerUnit; }
};

}  // namespace engine
