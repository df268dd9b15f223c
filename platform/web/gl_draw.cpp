// Drawing one closed glBegin of the web backend's GL subset: the vertices are
// turned into triangles, put into one stream buffer and drawn with the program
// for the switches in use, the three matrices and the fog set as its uniforms.
#include "platform/web/gl_state.h"

#include <GLES2/gl2.h>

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
    ::glUseProgram(p.id);
    ::glBindBuffer(GL_ARRAY_BUFFER, stream_buffer());
    ::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(vertex)),
                   triangles.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(vertex));
    ::glEnableVertexAttribArray(static_cast<GLuint>(p.position));
    ::glVertexAttribPointer(static_cast<GLuint>(p.position), 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(vertex, x)));
    ::glEnableVertexAttribArray(static_cast<GLuint>(p.colour));
    ::glVertexAttribPointer(static_cast<GLuint>(p.colour), 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(vertex, r)));
    if (p.tex_coord >= 0) {
        ::glEnableVertexAttribArray(static_cast<GLuint>(p.tex_coord));
        ::glVertexAttribPointer(static_cast<GLuint>(p.tex_coord), 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(vertex, s)));
    }
    ::glUniformMatrix4fv(p.modelview, 1, GL_FALSE, s.modelview.back().data());
    ::glUniformMatrix4fv(p.projection, 1, GL_FALSE, s.projection.back().data());
    if (p.texture_matrix >= 0)
        ::glUniformMatrix4fv(p.texture_matrix, 1, GL_FALSE, s.texture.back().data());
    if (p.sampler >= 0)
        ::glUniform1i(p.sampler, 0);
    if (p.fog_density >= 0) {
        ::glUniform1f(p.fog_density, s.fog_density);
        ::glUniform4fv(p.fog_colour, 1, s.fog_colour);
    }
    ::glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    ::glDisableVertexAttribArray(static_cast<GLuint>(p.position));
    ::glDisableVertexAttribArray(static_cast<GLuint>(p.colour));
    if (p.tex_coord >= 0)
        ::glDisableVertexAttribArray(static_cast<GLuint>(p.tex_coord));
}

} // namespace webgl
