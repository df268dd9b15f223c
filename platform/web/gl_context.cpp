/*
 * Starts from Emscripten's default context attributes, overrides the ones the drawing depends on,
 * and returns a handle that is already current, or a value of 0 or less.
 */
#include "platform/web/gl_context.h"

namespace webgl {

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE make_context(const char* canvas)
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attributes);
    // A context that was made but cannot become current is destroyed here, because the caller gets
    // only 0 and could not free it.
    if (context > 0 && emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        return 0;
    }
    return context;
}

} // namespace webgl
