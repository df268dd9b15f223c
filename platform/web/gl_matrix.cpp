// The matrix stacks of the web backend's GL subset (modelview, projection and
// texture, 32 deep as the smallest GL allows) and the GLU calls that build
// matrices: glMatrixMode, glLoadIdentity, glPushMatrix, glPopMatrix,
// glTranslatef, glRotatef, glScalef, gluPerspective, gluLookAt. Everything is
// computed here in single precision; the shaders only multiply.
// Not here: glLoadMatrix, glMultMatrix, glOrtho, glFrustum (the demo never calls them).
#include "platform/web/gl_state.h"

#include <GL/glu.h>

#include <cmath>

namespace webgl {

namespace {

constexpr std::size_t stack_depth = 32;
constexpr float pi = 3.14159265358979323846f;

// The new matrix goes on the right, so of several calls the last one made acts on a vertex first.
void multiply_current(const matrix& by)
{
    matrix& m = chosen_matrix();
    m = multiply(m, by);
}

} // namespace

matrix identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

matrix multiply(const matrix& a, const matrix& b)
{
    // Matrices are column-major: row r of column c is element c * 4 + r. The product is built
    // apart from its inputs, so a caller may assign it back over one of them.
    matrix out{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
    return out;
}

std::vector<matrix>& chosen_stack()
{
    state& s = current();
    switch (s.matrix_mode) {
    case GL_PROJECTION:
        return s.projection;
    case GL_TEXTURE:
        return s.texture;
    default:
        return s.modelview;
    }
}

matrix& chosen_matrix()
{
    return chosen_stack().back();
}

} // namespace webgl

using namespace webgl;

extern "C" {

void glMatrixMode(GLenum mode)
{
    if (mode == GL_MODELVIEW || mode == GL_PROJECTION || mode == GL_TEXTURE)
        current().matrix_mode = mode;
}

void glLoadIdentity()
{
    chosen_matrix() = identity();
}

void glPushMatrix()
{
    auto& stack = chosen_stack();
    // The copy leaves the chosen matrix's value unchanged by a push; at 32 deep the push is
    // ignored.
    if (stack.size() < stack_depth)
        stack.push_back(stack.back());
}

void glPopMatrix()
{
    auto& stack = chosen_stack();
    // The last matrix is never popped, since chosen_matrix() takes back() of the stack without
    // checking.
    if (stack.size() > 1)
        stack.pop_back();
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    matrix m = identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    multiply_current(m);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    matrix m = identity();
    m[0] = x;
    m[5] = y;
    m[10] = z;
    multiply_current(m);
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero axis has no direction to normalise, so the matrix stays as it was.
    if (length == 0.0f)
        return;
    x /= length;
    y /= length;
    z /= length;
    const float c = std::cos(angle * pi / 180.0f);
    const float s = std::sin(angle * pi / 180.0f);
    const float t = 1.0f - c;
    // Each line written here is a column. For 90 degrees about z, c is 0 and s is 1, so the first
    // column is about (0, 1, 0): x turns towards y.
    const matrix m = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                      t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                      t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                      0,                 0,                 0,                 1};
    multiply_current(m);
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble z_near, GLdouble z_far)
{
    const double radians = fovy / 2 * 3.14159265358979323846 / 180;
    const double depth = z_far - z_near;
    const double sine = std::sin(radians);
    // Each of these would be divided by below; the chosen matrix is then left alone.
    if (depth == 0 || sine == 0 || aspect == 0)
        return;
    const double cotangent = std::cos(radians) / sine;
    matrix m{};
    m[0] = static_cast<float>(cotangent / aspect);
    m[5] = static_cast<float>(cotangent);
    // Maps eye z from -z_near..-z_far to -1..1 after the division by w. With 1 and 3, m[10] is -2
    // and m[14] is -3: z = -1 gives -1/1, z = -3 gives 3/3.
    m[10] = static_cast<float>(-(z_far + z_near) / depth);
    // Makes w the distance in front of the eye, -z.
    m[11] = -1;
    m[14] = static_cast<float>(-2 * z_near * z_far / depth);
    multiply_current(m);
}

void gluLookAt(GLdouble eye_x, GLdouble eye_y, GLdouble eye_z, GLdouble centre_x,
               GLdouble centre_y, GLdouble centre_z, GLdouble up_x, GLdouble up_y, GLdouble up_z)
{
    double f[3] = {centre_x - eye_x, centre_y - eye_y, centre_z - eye_z};
    const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    if (fl == 0)
        return;
    for (double& v : f)
        v /= fl;
    const double up[3] = {up_x, up_y, up_z};
    double side[3] = {f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2],
                      f[0] * up[1] - f[1] * up[0]};
    const double sl = std::sqrt(side[0] * side[0] + side[1] * side[1] + side[2] * side[2]);
    // An up vector parallel to the view leaves side zero, and dividing would give NaN.
    if (sl != 0)
        for (double& v : side)
            v /= sl;
    // Up made square to the view; side and f are perpendicular unit vectors, so it needs no
    // normalising.
    const double u[3] = {side[1] * f[2] - side[2] * f[1], side[2] * f[0] - side[0] * f[2],
                         side[0] * f[1] - side[1] * f[0]};
    matrix m = identity();
    // The axes fill the rows, with f negated because the eye looks down -z.
    for (int i = 0; i < 3; ++i) {
        m[i * 4 + 0] = static_cast<float>(side[i]);
        m[i * 4 + 1] = static_cast<float>(u[i]);
        m[i * 4 + 2] = static_cast<float>(-f[i]);
    }
    multiply_current(m);
    // Multiplied in last, so vertices are first moved to put the eye at the origin, then turned.
    glTranslatef(static_cast<float>(-eye_x), static_cast<float>(-eye_y), static_cast<float>(-eye_z));
}

} // extern "C"
