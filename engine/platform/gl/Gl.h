#pragma once
// The one place the renderer gets its GL entry points from: libepoxy on the desktop (GL 3.3 core, kept to the
// GL ES 3.0 subset), the GLES 3 headers in the browser (WebGL2).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
