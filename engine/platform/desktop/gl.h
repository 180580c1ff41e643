// The OpenGL 3.3 core entry points, straight from the system's GL library (no loader: Mesa and the
// desktop drivers export every 3.3 function).
#pragma once
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
