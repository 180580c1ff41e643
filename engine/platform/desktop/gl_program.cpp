// GlProgram: compiling and linking the quad shader.
#include "engine/platform/desktop/gl_program.h"

namespace engine::desktop {
namespace {

// One set of shaders for both targets; only the first line differs: GLSL 3.30 on the desktop, GLSL ES
// 3.00 (WebGL 2) in a browser, which also asks for the float precision the 3.30 shaders assume.
#ifdef __EMSCRIPTEN__
const char* kVersion = "#version 300 es\nprecision highp float;\n";
#else
const char* kVersion = "#version 330 core\n";
#endif

// The colour is multiplied by its alpha here: (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0,
// 0.5). The locations must agree with kPosition, kUV and kColor.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The product is premultiplied only if the texture is too. The test includes equality, so a clip
// of 0.5 also drops an alpha of exactly 0.5.
const char* kFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaClip;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUV) * vColor;
    if (c.a <= uAlphaClip) discard;
    fragColor = c;
}
)";

// Returns 0 on failure, which is never a valid shader name; otherwise the caller must delete the
// shader.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    // GL joins the strings in order, and the version directive must come before any other code.
    const char* parts[] = {kVersion, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, error_);
    // Skipped when the vertex shader failed, so its message stays in error_.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragment, error_) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The shaders are still attached, so GL only marks them and frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error_ = log;
        // The program is kept in program_, and the destructor deletes it.
        return false;
    }
    projection_ = glGetUniformLocation(program_, "uProjection");
    alphaClip_ = glGetUniformLocation(program_, "uAlphaClip");
    texture_ = glGetUniformLocation(program_, "uTexture");
    // glUniform calls act on the program in use, so this must precede the two settings below; the
    // setters need the same from their callers.
    Use();
    glUniform1i(texture_, 0);
    // Uniforms start at 0 after linking, which would discard fully transparent fragments.
    SetAlphaClip(-1);
    return true;
}

void GlProgram::Use() const { glUseProgram(program_); }
void GlProgram::SetProjection(const float m[16]) const { glUniformMatrix4fv(projection_, 1, GL_FALSE, m); }
void GlProgram::SetAlphaClip(float clip) const { glUniform1f(alphaClip_, clip); }

}  // namespace engine::desktop
