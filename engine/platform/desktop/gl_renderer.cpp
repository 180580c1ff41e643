// GlRenderer: building the frame's quads, batching them and issuing the draws.
#include "engine/platform/desktop/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/world_sprites.h"

namespace engine::desktop {
namespace {

// Column-major orthographic projection of the rectangle `r` onto clip space.
void Ortho(Rect r, float m[16]) {
    std::fill_n(m, 16, 0.0f);
    // For x = 0 and width 540, m[0] is 2/540 and m[12] is -1, so 0 lands on -1 and 540 on 1. The
    // rectangle's width and height must not be zero.
    m[0] = 2 / r.width;
    m[5] = 2 / r.height;
    m[10] = -1;
    m[12] = -(2 * r.x + r.width) / r.width;
    m[13] = -(2 * r.y + r.height) / r.height;
    m[15] = 1;
}

// Values outside 0 to 1 are clamped before scaling, so 2.0 gives 255; 0.5 gives 127.5, which
// rounds up to 128.
std::uint8_t Byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

GLenum CompareOf(StencilCompare c) {
    switch (c) {
        case StencilCompare::Never: return GL_NEVER;
        case StencilCompare::Less: return GL_LESS;
        case StencilCompare::Equal: return GL_EQUAL;
        case StencilCompare::LessEqual: return GL_LEQUAL;
        case StencilCompare::Greater: return GL_GREATER;
        case StencilCompare::NotEqual: return GL_NOTEQUAL;
        case StencilCompare::GreaterEqual: return GL_GEQUAL;
        // Disabled needs a mapping too: a state that writes without comparing still runs with the
        // stencil test on, and every fragment must then pass.
        case StencilCompare::Disabled:
        case StencilCompare::Always: return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

}  // namespace

// Names stay 0 until created, so this also works after a failed Init. The GL context must still be
// current.
GlRenderer::~GlRenderer() {
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlRenderer::Init(const art::Image& atlas, Rect whiteUV, const std::string& fontPath) {
    if (!program_.Build()) {
        Log::Error(fmt::format("renderer: shader: {}", program_.error()));
        return false;
    }
    white_ = whiteUV;
    // The core profile draws nothing without a bound vertex array object.
    glGenVertexArrays(1, &vao_);
    // Bound before the buffers and attributes are set up, because the vertex array records the
    // attribute layout and the index buffer binding.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(GlProgram::kPosition);
    glVertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, x));
    glEnableVertexAttribArray(GlProgram::kUV);
    glVertexAttribPointer(GlProgram::kUV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, u));
    glEnableVertexAttribArray(GlProgram::kColor);
    // The colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void*)offsetof(Vertex, rgba));
    EnsureIndexCapacity(1024);

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Four-byte pixels make every row a multiple of 4 bytes, so this alignment adds no padding
    // between rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.width, atlas.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the atlas and text are premultiplied
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    text_.Open(fontPath);
    vertices_.reserve(4096);
    batches_.reserve(64);
    return true;
}

void GlRenderer::SetViewport(int width, int height) {
    // At least 1, since UiPass builds its projection by dividing by these sizes.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void GlRenderer::EnsureIndexCapacity(std::size_t quads) {
    if (quads <= indexQuads_) return;
    // At least doubles, so a slowly growing scene seldom rebuilds: from 1024, a need for 1100
    // gives 2048 and a need for 5000 gives 5000.
    indexQuads_ = std::max(quads, indexQuads_ * 2);
    indices_.resize(indexQuads_ * 6);
    for (std::size_t q = 0; q < indexQuads_; ++q) {
        const auto b = std::uint32_t(q * 4);
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6 and 4,
        // 6, 7. The pattern depends only on the quad's number, so the buffer is refilled only when
        // it grows.
        const std::uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy_n(six, 6, &indices_[q * 6]);
    }
    // This binding is stored in the current vertex array, so vao_ must be bound whenever this
    // runs, as it is in Init and RenderFrame.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint32_t)), indices_.data(), GL_STATIC_DRAW);
}

// --------------------------------------------------------------------------------------- Frame

void GlRenderer::RenderFrame(const FrameView& view) {
    ++frame_;
    drawCalls_ = 0;
    glViewport(0, 0, width_, height_);
    glBindVertexArray(vao_);
    program_.Use();
    const Color bg = view.camera ? view.camera->backgroundColor : Color::Black();
    glClearColor(bg.r, bg.g, bg.b, 1);
    // Clearing obeys the write masks, and the last batch of the previous frame may have left the
    // stencil mask at 0. Without this reset the old stencil values would survive the clear.
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The world is flushed before the interface is built. With depth testing off, drawing order
    // alone decides what covers what.
    if (view.camera && view.sprites) WorldPass(view);
    if (view.ui) UiPass(*view.ui);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Both passes have flushed by now, so no batch still holds a text texture's id.
    text_.Sweep(frame_);
}

void GlRenderer::WorldPass(const FrameView& view) {
    float projection[16];
    Ortho(view.camera->WorldView(), projection);
    Vec2 corners[4];
    for (const SpriteRenderer* r : *view.sprites) {
        SpriteCorners(*r, corners);
        // Without a sprite the quad samples the atlas's white area and shows as a plain rectangle
        // in its colour.
        AddQuad(corners, r->sprite ? r->sprite->uv : white_, r->flipX, r->flipY, r->color, atlas_, {});
    }
    // Particles come from the same atlas, so they join the sprites' draw call.
    if (view.particles)
        for (const DrawQuad& q : *view.particles)
            AddQuad(q.corners, q.sprite ? q.sprite->uv : white_, false, false, q.color, atlas_, {});
    // The world is flushed on its own because the interface uses another projection.
    Flush(projection);
}

void GlRenderer::UiPass(const DrawList& list) {
    float projection[16];
    Ortho({0, 0, float(width_), float(height_)}, projection);
    for (const DrawItem& item : list.items) {
        if (item.kind == DrawItem::Kind::Quad) {
            // An index past the end skips the item instead of reading outside the list.
            if (item.index >= list.quads.size()) continue;
            const DrawQuad& q = list.quads[item.index];
            const Rect uv = q.sprite ? q.sprite->uv : white_;
            AddQuad(q.corners, uv, false, false, q.color, atlas_, q.stencil);
            continue;
        }
        if (item.index >= list.textCount || item.index >= list.texts.size()) continue;
        const DrawText& t = list.texts[item.index];
        // The size is rounded to whole pixels, so 23.6 asks for 24, and the quad below takes the
        // texture's own size rather than being stretched to the rectangle.
        const TextCache::Texture* tex = text_.Get(t.text, int(std::lround(t.fontSize)), frame_);
        if (!tex) continue;
        const float w = float(tex->width), h = float(tex->height);
        // In a rectangle at x = 10 and 100 wide, a text 40 wide starts at 10 + 60 * 0.5 = 40; left
        // gives 10 and right gives 70. A text wider than the rectangle sticks out equally on both
        // sides when centred.
        float x = t.rect.x + (t.rect.width - w) * 0.5f;
        if (t.align == TextAlign::Left) x = t.rect.x;
        if (t.align == TextAlign::Right) x = t.rect.x + t.rect.width - w;
        // Whole pixels keep the glyphs sharp.
        x = std::round(x);
        const float y = std::round(t.rect.y + (t.rect.height - h) * 0.5f);
        const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        // Text has its own texture, so sprite, text, sprite makes three batches. Joining the two
        // sprite batches would change which one lies on top.
        AddQuad(corners, {0, 0, 1, 1}, false, false, t.color, tex->id, t.stencil);
    }
    Flush(projection);
}

// Appends a quad; a new batch starts when the texture or the stencil state changes.
void GlRenderer::AddQuad(const Vec2 c[4], Rect uv, bool flipX, bool flipY, Color color, GLuint texture, StencilState stencil) {
    // uv.y is the picture's top row: the lower corners take v + height.
    float u0 = uv.x, u1 = uv.x + uv.width, vBottom = uv.y + uv.height, vTop = uv.y;
    // Flipping swaps texture coordinates and leaves the corners where they are.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vBottom, vTop);
    const std::uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    // Callers must give the corners as lower left, lower right, upper right, upper left, or the
    // picture is turned.
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i) vertices_.push_back({c[i].x, c[i].y, us[i], vs[i], {rgba[0], rgba[1], rgba[2], rgba[3]}});
    // The four vertices are already in, so the first quad gives 4 / 4 - 1 = 0.
    const auto quad = std::uint32_t(vertices_.size() / 4 - 1);
    if (batches_.empty() || batches_.back().texture != texture || !(batches_.back().stencil == stencil))
        batches_.push_back({texture, stencil, quad, 0});
    ++batches_.back().quadCount;
}

void GlRenderer::Flush(const float projection[16]) {
    if (batches_.empty()) return;
    // The index buffer must cover the highest quad number before any batch is drawn.
    EnsureIndexCapacity(vertices_.size() / 4);
    program_.SetProjection(projection);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphan and refill: the driver keeps last frame's storage until its draws are done.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        ApplyStencil(b.stencil);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // Six indices a quad: a batch of 3 quads from quad 10 draws 18 indices, starting at byte
        // 10 * 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, GLsizei(b.quadCount * 6), GL_UNSIGNED_INT,
                       (void*)(std::uintptr_t(b.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    // The next pass numbers its quads from 0 again; clearing keeps the reserved memory.
    vertices_.clear();
    batches_.clear();
}

void GlRenderer::ApplyStencil(const StencilState& s) {
    // Both conditions are needed, because GL updates the stencil buffer only while the test is
    // enabled.
    if (s.compare == StencilCompare::Disabled && !s.write) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        // GL puts the reference on the left, so Less passes where the reference is less than the
        // stored value.
        glStencilFunc(CompareOf(s.compare), s.reference, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, s.write ? GL_REPLACE : GL_KEEP);
        glStencilMask(s.write ? 0xFF : 0x00);
    }
    // Set on both paths, so a batch that hides its colour does not affect the one after it.
    const GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(c, c, c, c);
    // A discarded fragment never reaches the stencil write, so the parts of a mask's picture with
    // alpha of 0.5 or less leave no mark.
    program_.SetAlphaClip(s.write ? 0.5f : -1.0f);
}

}  // namespace engine::desktop
