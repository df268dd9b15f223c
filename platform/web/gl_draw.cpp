// Drawing one closed glBegin of the web backend's GL subset: the vertices are
// turned into triangles, put into one stream buffer and drawn with the program
// for the switches in use, the three matrices and the fog set as its uniforms.
#include "platform/web/gl_state.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <map>
#include <string>

namespace webgl {

namespace {

// Quads become two triangles each (0 1 3, 1 2 3, as Mesa cuts them: the
// gradients then match the native frames best); a quad strip's pair i and
// i + 1 make the quad 2i, 2i+1, 2i+3, 2i+2.
void triangles_of(GLenum mode, const std::vector<vertex>& in, std::vector<vertex>& out)
{
    out.clear();
    auto quad = [&](const vertex& a, const vertex& b, const vertex& c, const vertex& d) {
        out.insert(out.end(), {a, b, d, b, c, d});
    };
    switch (mode) {
    case GL_TRIANGLES:
        out.assign(in.begin(), in.begin() + static_cast<long>(in.size() / 3 * 3));
        break;
    case GL_QUADS:
        for (std::size_t i = 0; i + 3 < in.size(); i += 4)
            quad(in[i], in[i + 1], in[i + 2], in[i + 3]);
        break;
    case GL_QUAD_STRIP:
        for (std::size_t i = 0; i + 3 < in.size(); i += 2)
            quad(in[i], in[i + 1], in[i + 3], in[i + 2]);
        break;
    default:
        say_not_drawn("glBegin(" + std::to_string(mode) +
                      ") (only GL_TRIANGLES, GL_QUADS and GL_QUAD_STRIP)");
        break;
    }
}

GLuint stream_buffer()
{
    static GLuint buffer = 0;
    if (buffer == 0)
        ::glGenBuffers(1, &buffer);
    return buffer;
}

// What was last given to WebGL, so that a call that would change nothing is
// not made: the program in use and the attributes pointed into the stream
// buffer (the pointers stay valid when its data is replaced), and each
// program's uniforms as they were last set.
struct uniforms_set {
    bool any = false;
    matrix modelview{}, projection{}, texture{};
    float fog_density = 0;
    float fog_colour[4] = {};
};

GLuint program_in_use = 0;
bool attributes_pointed = false;
std::map<GLuint, uniforms_set> uniforms_of;

void point_attributes(const program& p)
{
    const auto stride = static_cast<GLsizei>(sizeof(vertex));
    auto point = [&](int location, int size, std::size_t offset) {
        if (location < 0)
            return;
        ::glEnableVertexAttribArray(static_cast<GLuint>(location));
        ::glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offset));
    };
    point(p.position, 3, offsetof(vertex, x));
    point(p.colour, 4, offsetof(vertex, r));
    point(p.tex_coord, 2, offsetof(vertex, s));
}

void set_matrix(int location, matrix& was, const matrix& now, bool first)
{
    if (location < 0 || (!first && was == now))
        return;
    was = now;
    ::glUniformMatrix4fv(location, 1, GL_FALSE, now.data());
}

void set_uniforms(const program& p, const state& s)
{
    uniforms_set& u = uniforms_of[p.id];
    const bool first = !u.any;
    u.any = true;
    set_matrix(p.modelview, u.modelview, s.modelview.back(), first);
    set_matrix(p.projection, u.projection, s.projection.back(), first);
    set_matrix(p.texture_matrix, u.texture, s.texture.back(), first);
    if (first && p.sampler >= 0)
        ::glUniform1i(p.sampler, 0);
    if (p.fog_density >= 0 && (first || u.fog_density != s.fog_density)) {
        u.fog_density = s.fog_density;
        ::glUniform1f(p.fog_density, s.fog_density);
    }
    if (p.fog_colour >= 0 && (first || !std::equal(s.fog_colour, s.fog_colour + 4, u.fog_colour))) {
        std::copy(s.fog_colour, s.fog_colour + 4, u.fog_colour);
        ::glUniform4fv(p.fog_colour, 1, s.fog_colour);
    }
}

} // namespace

void draw_primitive(GLenum mode, const std::vector<vertex>& vertices)
{
    static std::vector<vertex> triangles;
    triangles_of(mode, vertices, triangles);
    if (triangles.empty())
        return;
    const state& s = current();
    const bool fog = s.fog && s.fog_mode == GL_EXP;
    if (s.fog && !fog)
        say_not_drawn(s.fog_mode == GL_LINEAR ? "GL_LINEAR fog" : "fog modes other than GL_EXP");
    const program& p = program_for(s.texturing, fog);
    if (!attributes_pointed)
        ::glBindBuffer(GL_ARRAY_BUFFER, stream_buffer());
    ::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(vertex)),
                   triangles.data(), GL_STREAM_DRAW);
    if (p.id != program_in_use || !attributes_pointed) {
        ::glUseProgram(p.id);
        program_in_use = p.id;
        point_attributes(p);
        attributes_pointed = true;
    }
    set_uniforms(p, s);
    ::glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
}

} // namespace webgl
