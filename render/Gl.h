// The one place the renderer includes OpenGL ES 3.0. Only what WebGL2 also
// has is used, so that the browser build is a build switch.
#pragma once
#include <GLES3/gl3.h>
