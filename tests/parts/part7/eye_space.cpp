/*
 * Works out in double precision where the finale's camera puts a point, as a reference for drawn
 * pixels. translated and rotated extend a transform on the right, and view chains them. advanced
 * moves the phases on, camera_of turns them into angles and offsets, and camera_view or wing_view
 * builds the transform from those. Only set_sway writes the scene's own state.
 */
#include "tests/parts/part7/eye_space.h"

#include "parts/part7/part7_scene.h"

#include <cmath>

namespace finale_test {

namespace {

const double pi = std::acos(-1.0);

} // namespace

transform identity()
{
    return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}};
}

transform translated(const transform& m, point by)
{
    transform out = m;
    // Since p -> r (p + by) + t, the step is turned by m before it is added, and r stays the same:
    // with m a quarter turn about z, a step of (1, 0, 0) moves t by (0, 1, 0).
    out.t = apply(m, by);
    return out;
}

transform rotated(const transform& m, double degrees, point axis)
{
    // The axis may have any length but zero, which would divide by zero and fill the matrix with
    // NaN.
    const double length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    const double a[3] = {axis.x / length, axis.y / length, axis.z / length};
    const double c = std::cos(degrees * pi / 180.0);
    const double s = std::sin(degrees * pi / 180.0);
    // Counter-clockwise about the axis, seen from its tip.
    const double cross[3][3] = {{0, -a[2], a[1]}, {a[2], 0, -a[0]}, {-a[1], a[0], 0}};
    double rot[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rot[i][j] = (i == j ? c : 0.0) + (1 - c) * a[i] * a[j] + s * cross[i][j];
    transform out = m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            out.r[i][j] = 0;
            for (int k = 0; k < 3; ++k)
                out.r[i][j] += m.r[i][k] * rot[k][j];
        }
    return out;
}

point turn(const transform& m, point d)
{
    return {m.r[0][0] * d.x + m.r[0][1] * d.y + m.r[0][2] * d.z,
            m.r[1][0] * d.x + m.r[1][1] * d.y + m.r[1][2] * d.z,
            m.r[2][0] * d.x + m.r[2][1] * d.y + m.r[2][2] * d.z};
}

point apply(const transform& m, point p)
{
    const point q = turn(m, p);
    return {q.x + m.t.x, q.y + m.t.y, q.z + m.t.z};
}

transform inverse(const transform& m)
{
    transform out = identity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.r[i][j] = m.r[j][i];
    // Solving q = r p + t gives p = r^T q - r^T t; the transpose undoes r only because r is a pure
    // rotation, without scale.
    const point back = turn(out, m.t);
    out.t = {-back.x, -back.y, -back.z};
    return out;
}

transform view(double tx, double ty, double tz, double rx, double ry, double rz)
{
    transform m = translated(identity(), {tx, ty, tz});
    m = rotated(m, rx, {1, 0, 0});
    m = rotated(m, ry, {0, 1, 0});
    return rotated(m, rz, {0, 0, 1});
}

sway advanced(const sway& s, int frame_time)
{
    const double ms = frame_time;
    return {s.pitch_phase + ms * 0.0005, s.yaw_phase + ms * 0.0008, s.roll_phase + ms * 0.0004,
            s.drift + ms * 0.00015};
}

void set_sway(const sway& s)
{
    cam_phase_pitch = static_cast<float>(s.pitch_phase);
    cam_phase_yaw = static_cast<float>(s.yaw_phase);
    cam_phase_roll = static_cast<float>(s.roll_phase);
    cam_roll_drift = static_cast<float>(s.drift);
}

camera camera_of(const sway& s)
{
    camera c{};
    c.pitch = 9.0 * std::cos(s.pitch_phase);
    c.yaw = 10.0 * std::sin(s.yaw_phase);
    c.roll = s.drift + 21.0 * std::cos(s.roll_phase);
    // Pitch drives the sideways offset and yaw the vertical one: at pitch phase 0 the pitch is 9
    // degrees and tx is -0.225.
    c.tx = c.pitch * -0.025;
    c.ty = c.yaw * -0.025;
    return c;
}

transform camera_view(const camera& c)
{
    return view(c.tx, c.ty, 0.0, c.pitch, c.yaw, c.roll);
}

transform wing_view(const camera& c)
{
    return view(c.tx, c.ty, 0.0, c.pitch, c.yaw, 0.0);
}

} // namespace finale_test
