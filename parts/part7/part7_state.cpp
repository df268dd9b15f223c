// The finale's process-wide state, all 0 when the program starts.
#include "parts/part7/part7_scene.h"

float cam_phase_pitch = 0.0f;
float cam_phase_yaw = 0.0f;
float cam_phase_roll = 0.0f;
float cam_roll_drift = 0.0f;
float cam_pitch = 0.0f;
float cam_yaw = 0.0f;
float cam_roll_swing = 0.0f;
float ring_phase[ring_count] = {0.0f, 0.0f, 0.0f, 0.0f};
float ring_radius[ring_count] = {0.0f, 0.0f, 0.0f, 0.0f};
float tunnel_scroll = 0.0f;
float fog_level = 0.0f;
