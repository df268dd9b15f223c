// The WebGL 1 context the demo draws on, made on a canvas of the page: no
// antialiasing, a depth buffer and an opaque picture, as the native pixel
// format has. The web tests' fixture pages take the very same context.
#pragma once

#include <emscripten/html5.h>

namespace webgl {

// The context, made current; 0 (or less) where the browser gives none.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE make_context(const char* canvas);

} // namespace webgl
