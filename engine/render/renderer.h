// Renderer: what draws a frame. The render system hands it the main camera, the world's sprites in
// order, the live particles (drawn above the sprites, through the same camera) and the UI's draw
// list; the desktop implements it with OpenGL. With no renderer attached (the headless runner)
// nothing is drawn, and nothing in the game may depend on drawing.
#pragma once
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

class Camera;

struct FrameView {
    const Camera* camera = nullptr;  // null: no world pass, the screen is cleared to black
    const std::vector<SpriteRenderer*>* sprites = nullptr;
    const std::vector<DrawQuad>* particles = nullptr;  // world units; null or empty: none
    const DrawList* ui = nullptr;    // null: no UI pass
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void RenderFrame(const FrameView& view) = 0;
};

}  // namespace engine
