// Drawing for the web backend's GL subset, in batches: the vertices of every
// glBegin since the last flush sit in one array, uploaded at flush into the
// next of a few stream buffers in turn (so the browser never waits on one
// still in use); a draw record (kind, first vertex, count and the state the
// shaders and the texture unit read) starts only when that state changes.
// Quads are drawn as indexed triangles from one index buffer, a quad strip
// becomes quads; triangles are drawn as they are. A quad is cut along the
// diagonal Mesa cuts it along, which is not the same for a quad drawn as given
// and for one from a display list or one that needs clipping. The program,
// the attribute pointers, the texture and each program's uniforms are given to
// WebGL only when they change.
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

// The two triangles of a quad's corners 0 1 2 3, cut along 0-2. Mesa cuts a
// quad given between glBegin and glEnd so when its draw goes straight to the
// rasteriser; along 1-3 (both triangles end on 3, GL's provoking vertex for a
// quad) when the draw needs clipping, which takes it through the draw
// pipeline, and when it was compiled into a display list, which stores quads
// as triangles. Those quads are batched turned by one corner (1 2 3 0), so
// that the one cut of the index buffer cuts them along 1-3 and they stay in
// the batch.
constexpr std::uint16_t cut[6] = {0, 1, 2, 0, 2, 3};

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

// The index buffer, filled once for at least this many quads.
void have_quad_indices(std::size_t quads)
{
    static GLuint buffer = 0;
    static std::size_t filled = 0;
    if (quads <= filled)
        return;
    filled = std::max(quads, batch_capacity / 4);
    std::vector<std::uint16_t> indices;
    indices.reserve(filled * 6);
    for (std::size_t q = 0; q < filled; ++q)
        for (const std::uint16_t corner : cut)
            indices.push_back(static_cast<std::uint16_t>(q * 4 + corner));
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

// Whether a vertex of the batch from begun on falls outside the view volume
// under this projection, so that the draw needs clipping.
bool outside_view(std::size_t begun, const matrix& p)
{
    for (std::size_t i = begun; i < the_batch.size(); ++i) {
        const vertex& v = the_batch[i];
        const float x = p[0] * v.x + p[4] * v.y + p[8] * v.z + p[12];
        const float y = p[1] * v.x + p[5] * v.y + p[9] * v.z + p[13];
        const float z = p[2] * v.x + p[6] * v.y + p[10] * v.z + p[14];
        const float w = p[3] * v.x + p[7] * v.y + p[11] * v.z + p[15];
        if (x < -w || x > w || y < -w || y > w || z < -w || z > w)
            return true;
    }
    return false;
}

// Quads past what 16-bit indices reach are drawn as plain triangles.
void quads_to_triangles(std::size_t begun)
{
    std::vector<vertex> quads(the_batch.begin() + static_cast<long>(begun), the_batch.end());
    the_batch.resize(begun);
    for (std::size_t i = 0; i + 3 < quads.size(); i += 4)
        for (const std::uint16_t corner : cut)
            the_batch.push_back(quads[i + corner]);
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
    if (kind == GL_QUADS && ((s.primitive == GL_QUADS && s.from_list) ||
                             outside_view(begun, s.projection.back())))
        for (std::size_t i = begun; i + 3 < the_batch.size(); i += 4)
            std::rotate(the_batch.begin() + static_cast<long>(i),
                        the_batch.begin() + static_cast<long>(i + 1),
                        the_batch.begin() + static_cast<long>(i + 4));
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
