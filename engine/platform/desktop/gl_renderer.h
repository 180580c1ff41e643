// GlRenderer: the desktop's Renderer on OpenGL 3.3 core.
//
// A frame is two passes into the default framebuffer: the world's sprites and then its particles
// through the main camera's orthographic view (one draw call: all of them come from the atlas), then
// the UI's draw list in screen pixels, batched while the texture and the stencil state stay the same
// (so a draw per mask change and per text run). The stencil buffer is cleared every frame; a quad whose stencil state
// writes marks only where its picture is solid (alpha above one half), so a circle sprite cuts a
// round hole.
//
// Needs the window's GL context current for every call.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/desktop/gl.h"
#include "engine/platform/desktop/gl_program.h"
#include "engine/platform/desktop/text_cache.h"
#include "engine/render/art/image.h"
#include "engine/render/renderer.h"

namespace engine::desktop {

class GlRenderer : public Renderer {
public:
    GlRenderer() = default;
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Uploads the atlas (with mipmaps) and opens the font. False, with a logged error, when the
    // shader cannot be built; a missing font only disables text.
    bool Init(const art::Image& atlas, Rect whiteUV, const std::string& fontPath);
    // The framebuffer's size in pixels; UI coordinates are these pixels.
    void SetViewport(int width, int height);

    void RenderFrame(const FrameView& view) override;

    int drawCallsLastFrame() const { return drawCalls_; }
    TextCache& textCache() { return text_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };
    struct Batch {
        GLuint texture;
        StencilState stencil;
        std::uint32_t firstQuad, quadCount;
    };
    void WorldPass(const FrameView& view);
    void UiPass(const DrawList& list);
    void AddQuad(const Vec2 corners[4], Rect uv, bool flipX, bool flipY, Color color, GLuint texture, StencilState stencil);
    void Flush(const float projection[16]);
    void ApplyStencil(const StencilState& s);
    void EnsureIndexCapacity(std::size_t quads);

    GlProgram program_;
    TextCache text_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, atlas_ = 0;
    std::size_t indexQuads_ = 0;
    Rect white_;
    int width_ = 540, height_ = 960;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<std::uint32_t> indices_;
    int drawCalls_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace engine::desktop
