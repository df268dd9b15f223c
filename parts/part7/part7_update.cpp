// The finale's animation, first thing in every frame: the breathing rings, the
// tunnel's scroll, the camera sway and the fog level.
#include "framework/korvane.h"
#include "parts/part7/part7_scene.h"

#include <cmath>

namespace {

// Per-frame steps of the ring phases; they start equal in pairs, so radii 0
// and 3 stay equal, and so do 1 and 2.
constexpr float ring_steps[ring_count] = {0.005f, 0.0025f, 0.0025f, 0.005f};

float frame_ms()
{
    return static_cast<float>(framework->frame_time);
}

} // namespace

void update_rings()
{
    // A fixed step per frame, not per millisecond.
    for (int j = 0; j < ring_count; ++j)
        ring_phase[j] += ring_steps[j];
    for (int j = 0; j < ring_count; ++j)
        ring_radius[j] = std::cos(ring_phase[j]) * 0.16666667f + 0.5f;
}

void update_camera()
{
    cam_phase_pitch += frame_ms() * 0.0005f;
    cam_phase_yaw += frame_ms() * 0.00080000004f;
    cam_phase_roll += frame_ms() * 0.00040000002f;
    cam_pitch = std::cos(cam_phase_pitch) * 9.0f;
    cam_yaw = std::sin(cam_phase_yaw) * 10.0f;
    cam_roll_swing = std::cos(cam_phase_roll) * 21.0f;
    cam_roll_drift += frame_ms() * 0.00015f;
}

void part7_update()
{
    update_rings();
    tunnel_scroll += frame_ms() * 0.00126f;
    update_camera();
    // Black to white over ten seconds, twice.
    fog_level = static_cast<float>(framework->elapsed % 10000) * 0.0001f;
}
