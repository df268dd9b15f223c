// Where each sea layer's picture has slid to: every offset runs slowly round a
// closed curve, each at its own rate, so the foam never lines up with the water.
#include "parts/part6/part6.h"

#include <cmath>

namespace {

struct sea_motion {
    float u_rate, u_phase;  // u = cos(e * u_rate + u_phase), rate per ms, phase in radians
    float v_rate, v_phase;  // v = sin(e * v_rate + v_phase)
};

const sea_motion sea_motions[sea_layer_count] = {
    {1.0f / 40000, 2.8f, 1.0f / 40000, 0.0f},    // water
    {1.0f / 39000, 0.93f, 1.0f / 37500, 1.76f},  // foam
    {1.0f / 36300, 1.25f, 1.0f / 33500, 2.32f},  // foam again, out of step
};

} // namespace

void sea_offset(int layer, int elapsed, float& u, float& v)
{
    const sea_motion& m = sea_motions[layer];
    const float e = static_cast<float>(elapsed);
    u = static_cast<float>(std::cos(static_cast<double>(e * m.u_rate + m.u_phase)));
    v = static_cast<float>(std::sin(static_cast<double>(e * m.v_rate + m.v_phase)));
}
