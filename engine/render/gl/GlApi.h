#pragma once
// The OpenGL ES 3 entry points: through libepoxy on the desktop, straight from emscripten's
// WebGL2 bindings in the browser (the same calls; WebGL2 is ES 3.0).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
