// GlProgram: the renderer's one shader program: textured, vertex-coloured quads in premultiplied alpha,
// with an alpha clip so a stencil mask writes only where its picture is solid.
#pragma once
#include <string>

#include "engine/platform/desktop/gl.h"

namespace engine::desktop {

class GlProgram {
public:
    ~GlProgram();
    // Needs a current context. False, with the compiler's message in error(), on failure.
    bool Build();
    const std::string& error() const { return error_; }

    void Use() const;
    void SetProjection(const float matrix[16]) const;
    // Fragments whose alpha is at most `clip` are discarded (-1: keep all).
    void SetAlphaClip(float clip) const;

    // Attribute locations, fixed at link time.
    static constexpr GLuint kPosition = 0, kUV = 1, kColor = 2;

private:
    GLuint program_ = 0;
    GLint projection_ = -1, alphaClip_ = -1, texture_ = -1;
    std::string error_;
};

}  // namespace engine::desktop
