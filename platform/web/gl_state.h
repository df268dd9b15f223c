// The state of the web backend's OpenGL 1.1 subset, shared by its files: the
// matrix stacks, the current colour and texture coordinate, the fixed-function
// switches that the generated shaders stand for, the display list being
// compiled; and the batch: the vertices of every glBegin since the last flush,
// taken to eye space as they come, and the draws they make.
#pragma once

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

namespace webgl {

using matrix = std::array<float, 16>;   // column-major, as GL keeps it

matrix identity();
matrix multiply(const matrix& a, const matrix& b);

// One immediate-mode vertex as it goes to the vertex buffer: the position in
// eye space, the texture coordinate after the texture matrix.
struct vertex {
    float x, y, z;
    float r, g, b, a;
    float s, t;
};

// A display-list entry: the call and its arguments.
enum class op { bind_texture, begin, end, vertex, colour, tex_coord };
struct list_entry {
    op what;
    unsigned name;   // texture name or primitive mode
    float v[4];
};

struct state {
    std::vector<matrix> modelview{identity()};
    std::vector<matrix> projection{identity()};
    std::vector<matrix> texture{identity()};
    GLenum matrix_mode = GL_MODELVIEW;

    float colour[4] = {1, 1, 1, 1};
    float tex_coord[2] = {0, 0};

    bool texturing = false;   // GL_TEXTURE_2D
    bool fog = false;         // GL_FOG
    GLint fog_mode = GL_EXP;
    float fog_density = 1.0f;
    float fog_colour[4] = {0, 0, 0, 0};

    GLuint texture_chosen = 0;      // by glBindTexture; given to WebGL when drawn

    bool inside_begin = false;
    GLenum primitive = GL_TRIANGLES;
    bool from_list = false;         // the open glBegin came from a display list
    int replaying = 0;              // display lists being replayed
    std::size_t begun = 0;          // where the open glBegin's vertices start in the batch

    std::vector<std::vector<list_entry>> lists{1};   // list 0 is never used
    unsigned compiling = 0;                          // the list being compiled, or 0
};

state& current();

// The stack that glMatrixMode chose, and its top.
std::vector<matrix>& chosen_stack();
matrix& chosen_matrix();

// Appends to the list being compiled; false when no list is being compiled.
bool record(op what, unsigned name, float a = 0, float b = 0, float c = 0, float d = 0);

// Says once on stderr that the demo called for something this subset leaves
// out ("GL_LINEAR fog", say): the call changes nothing.
void say_not_drawn(const std::string& what);

// The batch: vertices appended by glVertex, draws recorded by glEnd, all
// given to WebGL at flush.
std::vector<vertex>& batch();
// Makes room for the vertices of an open glBegin of this mode (quads start on
// a multiple of four, to take their indices from the one index buffer); may flush.
void begin_primitive(GLenum mode);
// Records the draw of the glBegin that glEnd closed, from s.begun to the end.
void end_primitive();
// Draws everything batched; before anything that the batched draws must come
// before (a clear, a texture upload, a switch WebGL keeps, a read-back, a swap).
void flush();
// The texture glBindTexture chose, bound in WebGL if it is not yet.
void bind_chosen_texture();

// A shader program for the switches in use (id 0 where it could not be made).
struct program {
    unsigned id = 0;
    int position = -1, colour = -1, tex_coord = -1;
    int projection = -1;
    int sampler = -1, fog_density = -1, fog_colour = -1;
};
const program& program_for(bool texturing, bool fog);
// Makes every program the switches can call for, on the current context; false
// (said on stderr) where a shader does not compile or a program does not link.
bool make_programs();

} // namespace webgl

// The WebGL calls underneath, by the names Emscripten gives them beside the
// ones this subset defines itself.
extern "C" {
void emscripten_glEnable(GLenum cap);
void emscripten_glDisable(GLenum cap);
void emscripten_glBindTexture(GLenum target, GLuint texture);
void emscripten_glClear(GLbitfield mask);
void emscripten_glBlendFunc(GLenum source, GLenum destination);
void emscripten_glDepthFunc(GLenum func);
void emscripten_glCullFace(GLenum mode);
void emscripten_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void emscripten_glTexParameteri(GLenum target, GLenum name, GLint value);
void emscripten_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                             GLenum type, void* pixels);
void emscripten_glFinish();
void emscripten_glFlush();
void emscripten_glTexImage2D(GLenum target, GLint level, GLint internal_format, GLsizei width,
                             GLsizei height, GLint border, GLenum format, GLenum type,
                             const void* pixels);
}
