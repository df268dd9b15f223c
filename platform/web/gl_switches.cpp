// The fixed-function switches of the web backend's GL subset that WebGL does
// not have, kept for the generated shaders: GL_TEXTURE_2D and GL_FOG in
// glEnable and glDisable, GL_MODULATE in glTexEnvi, GL_EXP fog with its
// density and colour; and the calls that change nothing on WebGL: glHint,
// glShadeModel (smooth is all there is), glPolygonMode (filled is all there
// is). glTexImage2D takes GL 1.1's component counts 3 and 4 as internal
// formats, which WebGL wants spelled as the format. The calls that WebGL keeps
// (blending, depth, culling, clears, viewport, texture uploads and parameters,
// read-backs) first draw the batch, which they must come after; those that
// would change nothing are dropped. Every other call the demo makes (texture
// objects, pixel storage, queries) is WebGL's own.
// Not here, and said once on stderr when asked for: fog modes other than
// GL_EXP (GL_LINEAR is kept but not drawn), texture environments other than
// GL_MODULATE.
#include "platform/web/gl_state.h"

#include <map>

using namespace webgl;

namespace {

// The switches WebGL keeps, as last given to it (GL's defaults until then).
std::map<GLenum, bool>& enabled()
{
    static std::map<GLenum, bool> caps{{GL_DITHER, true}};
    return caps;
}

void set_switch(GLenum cap, bool on)
{
    bool& was = enabled()[cap];
    if (was == on)
        return;
    flush();
    was = on;
    if (on)
        emscripten_glEnable(cap);
    else
        emscripten_glDisable(cap);
}

} // namespace

extern "C" {

void emscripten_glClearDepthf(GLfloat depth);

void glEnable(GLenum cap)
{
    if (cap == GL_TEXTURE_2D)
        current().texturing = true;
    else if (cap == GL_FOG)
        current().fog = true;
    else
        set_switch(cap, true);
}

void glDisable(GLenum cap)
{
    if (cap == GL_TEXTURE_2D)
        current().texturing = false;
    else if (cap == GL_FOG)
        current().fog = false;
    else
        set_switch(cap, false);
}

void glTexEnvi(GLenum target, GLenum name, GLint value)
{
    // GL_MODULATE, GL's own default, is the only one the shaders know.
    if (target == GL_TEXTURE_ENV && name == GL_TEXTURE_ENV_MODE && value != GL_MODULATE)
        say_not_drawn("texture environments other than GL_MODULATE");
}

void glFogi(GLenum name, GLint value)
{
    if (name == GL_FOG_MODE)
        current().fog_mode = value;
}

void glFogf(GLenum name, GLfloat value)
{
    if (name == GL_FOG_DENSITY)
        current().fog_density = value;
    else if (name == GL_FOG_MODE)
        current().fog_mode = static_cast<GLint>(value);
}

void glFogfv(GLenum name, const GLfloat* values)
{
    if (name == GL_FOG_COLOR)
        for (int i = 0; i < 4; ++i)
            current().fog_colour[i] = values[i];
    else
        glFogf(name, values[0]);
}

void glHint(GLenum, GLenum) {}

void glShadeModel(GLenum) {}

void glPolygonMode(GLenum, GLenum) {}

void glClearDepth(GLclampd depth)
{
    emscripten_glClearDepthf(static_cast<GLfloat>(depth));
}

void glTexImage2D(GLenum target, GLint level, GLint internal_format, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const GLvoid* pixels)
{
    if (internal_format == 3)
        internal_format = GL_RGB;
    else if (internal_format == 4)
        internal_format = GL_RGBA;
    flush();
    bind_chosen_texture();
    emscripten_glTexImage2D(target, level, internal_format, width, height, border, format, type,
                            pixels);
}

void glTexParameteri(GLenum target, GLenum name, GLint value)
{
    flush();
    bind_chosen_texture();
    emscripten_glTexParameteri(target, name, value);
}

void glClear(GLbitfield mask)
{
    flush();
    emscripten_glClear(mask);
}

void glBlendFunc(GLenum source, GLenum destination)
{
    static GLenum was[2] = {GL_ONE, GL_ZERO};
    if (was[0] == source && was[1] == destination)
        return;
    flush();
    was[0] = source;
    was[1] = destination;
    emscripten_glBlendFunc(source, destination);
}

void glDepthFunc(GLenum func)
{
    static GLenum was = GL_LESS;
    if (was == func)
        return;
    flush();
    was = func;
    emscripten_glDepthFunc(func);
}

void glCullFace(GLenum mode)
{
    static GLenum was = GL_BACK;
    if (was == mode)
        return;
    flush();
    was = mode;
    emscripten_glCullFace(mode);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    flush();
    emscripten_glViewport(x, y, width, height);
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  void* pixels)
{
    flush();
    emscripten_glReadPixels(x, y, width, height, format, type, pixels);
}

void glFinish()
{
    flush();
    emscripten_glFinish();
}

void glFlush()
{
    flush();
    emscripten_glFlush();
}

} // extern "C"
