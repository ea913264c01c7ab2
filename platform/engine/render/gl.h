// The one place the engine's drawing code includes the GL headers from, so that
// the choice of OpenGL ES 3.0 stays in one line.
#pragma once

#include <GLES3/gl3.h>
