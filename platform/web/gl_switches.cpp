// The fixed-function switches of the web backend's GL subset that WebGL does
// not have, kept for the generated shaders: GL_TEXTURE_2D and GL_FOG in
// glEnable and glDisable, GL_MODULATE in glTexEnvi, GL_EXP fog with its
// density and colour; and the calls that change nothing on WebGL: glHint,
// glShadeModel (smooth is all there is), glPolygonMode (filled is all there
// is). glTexImage2D takes GL 1.1's component counts 3 and 4 as internal
// formats, which WebGL wants spelled as the format. Every other call the demo
// makes (blending, depth, culling, clears, viewport, texture objects and their
// parameters, pixel storage, queries) is WebGL's own.
// Not here, and said once on stderr when asked for: fog modes other than
// GL_EXP (GL_LINEAR is kept but not drawn), texture environments other than
// GL_MODULATE.
#include "platform/web/gl_state.h"

using namespace webgl;

extern "C" {

void emscripten_glClearDepthf(GLfloat depth);

void glEnable(GLenum cap)
{
    if (cap == GL_TEXTURE_2D)
        current().texturing = true;
    else if (cap == GL_FOG)
        current().fog = true;
    else
        emscripten_glEnable(cap);
}

void glDisable(GLenum cap)
{
    if (cap == GL_TEXTURE_2D)
        current().texturing = false;
    else if (cap == GL_FOG)
        current().fog = false;
    else
        emscripten_glDisable(cap);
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
    emscripten_glTexImage2D(target, level, internal_format, width, height, border, format, type,
                            pixels);
}

} // extern "C"
