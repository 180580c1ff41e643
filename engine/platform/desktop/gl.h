// The OpenGL 3.3 core entry points, straight from the system's GL library (no loader: Mesa and the
// desktop drivers export every 3.3 function). In a browser, OpenGL ES 3.0 (WebGL 2), whose calls the
// renderer's subset of 3.3 maps onto one for one.
#pragma once
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
