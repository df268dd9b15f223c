// The opening scene's layers and the values it keeps between frames.
#pragma once

// Updated at the start of every frame by part1_animate; all 0 at start-up.
extern float layer_fade;     // brightness of sea and sky, 0 to 1
extern float scroll_speed;   // 0 until the streaming starts
extern float sea_scroll;     // offset along t of the three sea layers
extern float sky_scroll;     // offset along t of the cloud and mist layers

void part1_animate();

// Every layer adds onto the frame with the depth test off, and leaves
// blending and texturing off and the depth test on again.
void begin_additive_layer();
void end_additive_layer();

void draw_opening_sea(float fade);
void draw_opening_sky(float fade);
void draw_phrase(int start, float y, int slot);
void draw_phrase_quad(int slot, float b, float z, float y);
void draw_logo(int frame);
