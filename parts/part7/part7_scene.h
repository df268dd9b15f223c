// The finale's own state and inner steps: a fogged tunnel around the view axis,
// the swaying camera, and the greeting laid over the middle of the screen.
#pragma once

constexpr int ring_count = 4;

// All start at 0 with the program and are never reset: only this part uses them.
extern float cam_phase_pitch;   // radians
extern float cam_phase_yaw;
extern float cam_phase_roll;
extern float cam_roll_drift;    // degrees, slowly growing part of the roll
extern float cam_pitch;         // degrees
extern float cam_yaw;
extern float cam_roll_swing;
extern float ring_phase[ring_count];    // radians
extern float ring_radius[ring_count];   // world units, and the grey level
extern float tunnel_scroll;     // t offset of the tunnel texture
extern float fog_level;         // fog grey, and the next frame's background

void part7_update();
void update_rings();
void update_camera();
void set_fog();
void draw_tunnel();
void draw_tunnel_sector(float angle0, float radius0, float angle1, float radius1, float s0);
void draw_overlay(int slot, float brightness, float z, float y);
