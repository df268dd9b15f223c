// Drawing for the web backend's GL subset, in batches: the vertices of every
// glBegin since the last flush sit in one array, uploaded at flush into the
// next of a few stream buffers in turn (so the browser never waits on one
// still in use); a draw record (kind, first vertex, count and the state the
// shaders and the texture unit read) starts only when that state changes.
// Quads are drawn as indexed triangles from one index buffer, a quad strip
// becomes quads; triangles are drawn as they are. The program, the attribute
// pointers, the texture and each program's uniforms are given to WebGL only
// when they change.
#include "platform/web/gl_state.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace webgl {

namespace {

// Vertices per flush before it is flushed at the next glBegin; a single glBegin
// may go past it. Quads index at most 65536 vertices with 16-bit indices.
constexpr std::size_t batch_capacity = 16384;
constexpr std::size_t index_limit = 65536;
constexpr int stream_buffers = 3;

struct draw_record {
    GLenum kind = GL_TRIANGLES;   // GL_TRIANGLES drawn as arrays, GL_QUADS indexed
    std::size_t first = 0, count = 0;
    bool texturing = false, fog = false;
    GLuint texture = 0;
    float fog_density = 0;
    float fog_colour[4] = {};
    matrix projection{};

    bool same_state(const draw_record& o) const
    {
        return kind == o.kind && texturing == o.texturing && fog == o.fog &&
               texture == o.texture && fog_density == o.fog_density &&
               std::equal(fog_colour, fog_colour + 4, o.fog_colour) && projection == o.projection;
    }
};

std::vector<vertex> the_batch;
std::vector<draw_record> records;

// What was last given to WebGL, so that a call that would change nothing is
// not made: the program in use, the buffer and attributes pointed into it,
// the texture bound, and each program's uniforms as they were last set.
struct uniforms_set {
    bool any = false;
    matrix projection{};
    float fog_density = 0;
    float fog_colour[4] = {};
};

GLuint program_in_use = 0;
unsigned attributes_enabled = 0;   // a bit per attribute location
GLuint texture_bound = 0;
std::map<GLuint, uniforms_set> uniforms_of;

GLuint next_stream_buffer()
{
    static GLuint buffers[stream_buffers] = {};
    static int next = 0;
    if (buffers[0] == 0)
        ::glGenBuffers(stream_buffers, buffers);
    const GLuint b = buffers[next];
    next = (next + 1) % stream_buffers;
    return b;
}

// 0 1 3, 1 2 3 for every four vertices, as Mesa cuts a quad under GL's last
// provoking vertex: the gradients then match the native frames.
void have_quad_indices(std::size_t quads)
{
    static GLuint buffer = 0;
    static std::size_t filled = 0;
    if (quads <= filled)
        return;
    filled = std::max(quads, batch_capacity / 4);
    std::vector<std::uint16_t> indices;
    indices.reserve(filled * 6);
    for (std::size_t q = 0; q < filled; ++q) {
        const auto i = static_cast<std::uint16_t>(q * 4);
        indices.insert(indices.end(), {i, static_cast<std::uint16_t>(i + 1),
                                       static_cast<std::uint16_t>(i + 3),
                                       static_cast<std::uint16_t>(i + 1),
                                       static_cast<std::uint16_t>(i + 2),
                                       static_cast<std::uint16_t>(i + 3)});
    }
    if (buffer == 0)
        ::glGenBuffers(1, &buffer);
    ::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    ::glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                   indices.data(), GL_STATIC_DRAW);
}

void point_attributes(const program& p)
{
    const auto stride = static_cast<GLsizei>(sizeof(vertex));
    unsigned wanted = 0;
    auto point = [&](int location, int size, std::size_t offset) {
        if (location < 0)
            return;
        const auto l = static_cast<GLuint>(location);
        wanted |= 1u << l;
        if (!(attributes_enabled & (1u << l)))
            ::glEnableVertexAttribArray(l);
        ::glVertexAttribPointer(l, size, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offset));
    };
    point(p.position, 3, offsetof(vertex, x));
    point(p.colour, 4, offsetof(vertex, r));
    point(p.tex_coord, 2, offsetof(vertex, s));
    // An attribute left enabled would point into a buffer this draw does not fill.
    for (GLuint l = 0; l < 32; ++l)
        if ((attributes_enabled & ~wanted) & (1u << l))
            ::glDisableVertexAttribArray(l);
    attributes_enabled = wanted;
}

void set_uniforms(const program& p, const draw_record& r)
{
    uniforms_set& u = uniforms_of[p.id];
    const bool first = !u.any;
    u.any = true;
    if (p.projection >= 0 && (first || u.projection != r.projection)) {
        u.projection = r.projection;
        ::glUniformMatrix4fv(p.projection, 1, GL_FALSE, r.projection.data());
    }
    if (first && p.sampler >= 0)
        ::glUniform1i(p.sampler, 0);
    if (p.fog_density >= 0 && (first || u.fog_density != r.fog_density)) {
        u.fog_density = r.fog_density;
        ::glUniform1f(p.fog_density, r.fog_density);
    }
    if (p.fog_colour >= 0 && (first || !std::equal(r.fog_colour, r.fog_colour + 4, u.fog_colour))) {
        std::copy(r.fog_colour, r.fog_colour + 4, u.fog_colour);
        ::glUniform4fv(p.fog_colour, 1, r.fog_colour);
    }
}

void bind_texture(GLuint texture)
{
    if (texture != texture_bound) {
        emscripten_glBindTexture(GL_TEXTURE_2D, texture);
        texture_bound = texture;
    }
}

// Quads past what 16-bit indices reach are drawn as plain triangles.
void quads_to_triangles(std::size_t begun)
{
    std::vector<vertex> quads(the_batch.begin() + static_cast<long>(begun), the_batch.end());
    the_batch.resize(begun);
    for (std::size_t i = 0; i + 3 < quads.size(); i += 4)
        the_batch.insert(the_batch.end(),
                         {quads[i], quads[i + 1], quads[i + 3], quads[i + 1], quads[i + 2], quads[i + 3]});
}

} // namespace

std::vector<vertex>& batch()
{
    return the_batch;
}

void begin_primitive(GLenum mode)
{
    if (the_batch.size() >= batch_capacity)
        flush();
    if (mode == GL_QUADS || mode == GL_QUAD_STRIP)
        the_batch.resize((the_batch.size() + 3) / 4 * 4, vertex{});
}

void end_primitive()
{
    state& s = current();
    const std::size_t begun = std::min(s.begun, the_batch.size());
    const std::size_t n = the_batch.size() - begun;
    GLenum kind = GL_QUADS;
    switch (s.primitive) {
    case GL_TRIANGLES:
        kind = GL_TRIANGLES;
        the_batch.resize(begun + n / 3 * 3);
        break;
    case GL_QUADS:
        the_batch.resize(begun + n / 4 * 4);
        break;
    case GL_QUAD_STRIP: {
        // The pair i and i + 1 make the quad 2i, 2i+1, 2i+3, 2i+2.
        const std::vector<vertex> strip(the_batch.begin() + static_cast<long>(begun), the_batch.end());
        the_batch.resize(begun);
        for (std::size_t i = 0; i + 3 < strip.size(); i += 2)
            the_batch.insert(the_batch.end(), {strip[i], strip[i + 1], strip[i + 3], strip[i + 2]});
        break;
    }
    default:
        say_not_drawn("glBegin(" + std::to_string(s.primitive) +
                      ") (only GL_TRIANGLES, GL_QUADS and GL_QUAD_STRIP)");
        the_batch.resize(begun);
        return;
    }
    if (kind == GL_QUADS && the_batch.size() > index_limit) {
        quads_to_triangles(begun);
        kind = GL_TRIANGLES;
    }
    if (the_batch.size() == begun)
        return;

    draw_record r;
    r.kind = kind;
    r.first = begun;
    r.count = the_batch.size() - begun;
    r.texturing = s.texturing;
    r.fog = s.fog && s.fog_mode == GL_EXP;
    if (s.fog && !r.fog)
        say_not_drawn(s.fog_mode == GL_LINEAR ? "GL_LINEAR fog" : "fog modes other than GL_EXP");
    if (r.texturing)
        r.texture = s.texture_chosen;
    if (r.fog) {
        r.fog_density = s.fog_density;
        std::copy(s.fog_colour, s.fog_colour + 4, r.fog_colour);
    }
    r.projection = s.projection.back();
    if (!records.empty() && records.back().same_state(r) &&
        records.back().first + records.back().count == r.first)
        records.back().count += r.count;
    else
        records.push_back(r);
}

void flush()
{
    state& s = current();
    // A flush inside glBegin (a read-back between glVertex calls, say) leaves
    // the open primitive's vertices for its glEnd.
    std::vector<vertex> open;
    if (s.inside_begin && s.begun <= the_batch.size()) {
        open.assign(the_batch.begin() + static_cast<long>(s.begun), the_batch.end());
        the_batch.resize(s.begun);
    }
    if (!records.empty()) {
        ::glBindBuffer(GL_ARRAY_BUFFER, next_stream_buffer());
        ::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(the_batch.size() * sizeof(vertex)),
                       the_batch.data(), GL_STREAM_DRAW);
        bool pointed = false;
        for (const draw_record& r : records) {
            const program& p = program_for(r.texturing, r.fog);
            if (p.id == 0)
                continue;   // said when it failed to build
            if (p.id != program_in_use) {
                ::glUseProgram(p.id);
                program_in_use = p.id;
                pointed = false;
            }
            if (!pointed) {
                point_attributes(p);
                pointed = true;
            }
            set_uniforms(p, r);
            if (r.texturing)
                bind_texture(r.texture);
            if (r.kind == GL_QUADS) {
                have_quad_indices((r.first + r.count) / 4);
                ::glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count / 4 * 6),
                                 GL_UNSIGNED_SHORT,
                                 reinterpret_cast<const void*>(r.first / 4 * 6 * 2));
            } else {
                ::glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first),
                               static_cast<GLsizei>(r.count));
            }
        }
        records.clear();
    }
    the_batch.clear();
    if (s.inside_begin) {
        s.begun = 0;
        the_batch = std::move(open);
    }
}

void bind_chosen_texture()
{
    bind_texture(current().texture_chosen);
}

} // namespace webgl
