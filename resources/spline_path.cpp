// The keyframed path: Hermite weights for 1000 steps of a segment, built once,
// and Catmull-Rom segments through the keys, looked up by time.
#include "resources/spline_path.h"

// Row r holds the coefficients of t^(3-r) for the weights w0..w3: start point,
// end point, start tangent, end tangent.
const float hermite_matrix[4][4] = {
    {2.0f, -2.0f, 1.0f, 1.0f},
    {-3.0f, 3.0f, -2.0f, -1.0f},
    {0.0f, 0.0f, 1.0f, 0.0f},
    {1.0f, 0.0f, 0.0f, 0.0f},
};

const path_key path_keys[path_key_count] = {
    {0.0f, 0.0f, -2.0f, 0},
    {0.0f, 0.0f, -3.0f, 1000},
    {0.0f, 0.0f, -5.0f, 2000},
    {0.0f, 0.0f, -2.0f, 3000},
    {0.0f, 0.0f, -2.0f, 4000},
    {0.0f, 0.0f, -3.0f, 5000},
    {0.0f, 0.0f, -1.0f, 6000},
    {0.0f, 0.0f, 0.0f, 7000},
    {0.0f, 0.0f, -5.0f, 50000},
};

float (*spline_basis)[4] = nullptr;

void build_spline_basis()
{
    if (!spline_basis)
        spline_basis = new float[spline_steps][4];
    for (int i = 0; i < spline_steps; ++i) {
        // t is rounded to single precision first, as the step 0.001f is.
        const float t = static_cast<float>(i) * 0.001f;
        const double t1 = static_cast<double>(t);
        const double t2 = t1 * t1;
        const double t3 = t2 * t1;
        for (int j = 0; j < 4; ++j) {
            const double weight = t3 * static_cast<double>(hermite_matrix[0][j]) +
                                  t2 * static_cast<double>(hermite_matrix[1][j]) +
                                  t1 * static_cast<double>(hermite_matrix[2][j]) +
                                  static_cast<double>(hermite_matrix[3][j]);
            spline_basis[i][j] = static_cast<float>(weight);
        }
    }
}

float spline_eval(float p0, float p1, float p2, float p3, int index)
{
    const float* w = spline_basis[index];
    const double d0 = static_cast<double>(p0), d1 = static_cast<double>(p1);
    const double d2 = static_cast<double>(p2), d3 = static_cast<double>(p3);
    const double value = (d2 - d0) * 0.5 * static_cast<double>(w[2]) +
                         (d3 - d1) * 0.5 * static_cast<double>(w[3]) + d2 * static_cast<double>(w[1]) +
                         d1 * static_cast<double>(w[0]);
    return static_cast<float>(value);
}

namespace {

// Segment k uses rows k..k+3; the last two segments would need rows past the
// table, and the last row stands in for them. The path then runs on from key 7
// to key 8 and settles there, with no jump at 6000 or 7000 ms.
const path_key& control_row(int row)
{
    return path_keys[row < path_key_count ? row : path_key_count - 1];
}

void segment_position(int k, int u, float& x, float& y, float& z)
{
    const path_key& a = control_row(k);
    const path_key& b = control_row(k + 1);
    const path_key& c = control_row(k + 2);
    const path_key& d = control_row(k + 3);
    x = spline_eval(a.x, b.x, c.x, d.x, u);
    y = spline_eval(a.y, b.y, c.y, d.y, u);
    z = spline_eval(a.z, b.z, c.z, d.z, u);
}

} // namespace

void path_position(int time, float& x, float& y, float& z)
{
    // Before the first key the path waits where its first segment starts.
    if (time < path_keys[0].time) {
        segment_position(0, 0, x, y, z);
        return;
    }
    int j = 1;
    while (j < path_key_count && path_keys[j].time <= time)
        ++j;
    // Past the last key there is no segment, and the outputs are left as they were.
    if (j == path_key_count)
        return;
    const int k = j - 1;
    const int u = (time - path_keys[k].time) * spline_steps / (path_keys[k + 1].time - path_keys[k].time);
    segment_position(k, u, x, y, z);
}
