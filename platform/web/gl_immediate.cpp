// Immediate mode and display lists of the web backend's GL subset: glBegin and
// glEnd around glVertex3f, glColor3f/4f and glTexCoord2f/2i, for GL_TRIANGLES,
// GL_QUADS and GL_QUAD_STRIP (quads are cut into two triangles each, along the
// diagonal Mesa takes for a quad as given or for one from a display list); and
// glGenLists, glNewList (GL_COMPILE), glEndList, glCallList for lists of those
// calls and glBindTexture. Vertices carry the current colour and texture
// coordinate, as GL keeps them, and are taken to eye space (and their texture
// coordinate through the texture matrix) as they are appended to the batch,
// so that a matrix change does not end it; a list replays its calls as they
// were made. glBindTexture only chooses the texture: the draws bind it.
// Not here: other primitives (said once on stderr when drawn),
// GL_COMPILE_AND_EXECUTE, nested lists.
#include "platform/web/gl_state.h"

namespace webgl {

namespace {

void add_vertex(float x, float y, float z)
{
    state& s = current();
    if (!s.inside_begin)
        return;
    const matrix& m = s.modelview.back();
    const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
    const matrix& t = s.texture.back();
    const float u = s.tex_coord[0], v = s.tex_coord[1];
    const float q = t[3] * u + t[7] * v + t[15];
    batch().push_back({(m[0] * x + m[4] * y + m[8] * z + m[12]) / w,
                       (m[1] * x + m[5] * y + m[9] * z + m[13]) / w,
                       (m[2] * x + m[6] * y + m[10] * z + m[14]) / w,
                       s.colour[0], s.colour[1], s.colour[2], s.colour[3],
                       (t[0] * u + t[4] * v + t[12]) / q, (t[1] * u + t[5] * v + t[13]) / q});
}

void set_colour(float r, float g, float b, float a)
{
    state& s = current();
    s.colour[0] = r;
    s.colour[1] = g;
    s.colour[2] = b;
    s.colour[3] = a;
}

void replay(const std::vector<list_entry>& list)
{
    ++current().replaying;
    for (const list_entry& e : list) {
        switch (e.what) {
        case op::bind_texture:
            glBindTexture(GL_TEXTURE_2D, e.name);
            break;
        case op::begin:
            glBegin(e.name);
            break;
        case op::end:
            glEnd();
            break;
        case op::vertex:
            add_vertex(e.v[0], e.v[1], e.v[2]);
            break;
        case op::colour:
            set_colour(e.v[0], e.v[1], e.v[2], e.v[3]);
            break;
        case op::tex_coord:
            current().tex_coord[0] = e.v[0];
            current().tex_coord[1] = e.v[1];
            break;
        }
    }
    --current().replaying;
}

} // namespace

state& current()
{
    static state the_state;
    return the_state;
}

bool record(op what, unsigned name, float a, float b, float c, float d)
{
    state& s = current();
    if (s.compiling == 0)
        return false;
    s.lists[s.compiling].push_back({what, name, {a, b, c, d}});
    return true;
}

} // namespace webgl

using namespace webgl;

extern "C" {

void glBegin(GLenum mode)
{
    if (record(op::begin, mode))
        return;
    state& s = current();
    if (s.inside_begin)
        return;
    begin_primitive(mode);
    s.inside_begin = true;
    s.primitive = mode;
    s.from_list = s.replaying > 0;
    s.begun = batch().size();
}

void glEnd()
{
    if (record(op::end, 0))
        return;
    state& s = current();
    if (!s.inside_begin)
        return;
    end_primitive();
    s.inside_begin = false;
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (!record(op::vertex, 0, x, y, z))
        add_vertex(x, y, z);
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    if (!record(op::colour, 0, r, g, b, a))
        set_colour(r, g, b, a);
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    glColor4f(r, g, b, 1.0f);
}

void glTexCoord2f(GLfloat s, GLfloat t)
{
    if (record(op::tex_coord, 0, s, t))
        return;
    current().tex_coord[0] = s;
    current().tex_coord[1] = t;
}

void glTexCoord2i(GLint s, GLint t)
{
    glTexCoord2f(static_cast<float>(s), static_cast<float>(t));
}

GLuint glGenLists(GLsizei range)
{
    state& s = current();
    if (range <= 0)
        return 0;
    const auto first = static_cast<GLuint>(s.lists.size());
    s.lists.resize(s.lists.size() + static_cast<std::size_t>(range));
    return first;
}

void glNewList(GLuint list, GLenum)
{
    state& s = current();
    if (list == 0 || list >= s.lists.size() || s.compiling != 0)
        return;
    s.lists[list].clear();
    s.compiling = list;
}

void glEndList()
{
    current().compiling = 0;
}

void glCallList(GLuint list)
{
    state& s = current();
    if (list != 0 && list < s.lists.size())
        replay(s.lists[list]);
}

void glBindTexture(GLenum target, GLuint texture)
{
    if (!record(op::bind_texture, texture) && target == GL_TEXTURE_2D)
        current().texture_chosen = texture;
}

} // extern "C"
