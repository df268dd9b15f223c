// The opening's arithmetic, kept apart from GL: how bright the sea and sky are,
// how fast their textures stream, and when each phrase and logo frame shows.
// Every time e is the elapsed time of the frame, in milliseconds.
#pragma once

// Multipliers, each the float nearest to its fraction.
constexpr float per_12000 = 1.0f / 12000;
constexpr float per_15000 = 1.0f / 15000;
constexpr float per_10000 = 1.0f / 10000;
constexpr float per_30000 = 1.0f / 30000;
constexpr float per_3000 = 1.0f / 3000;

// Brightness of the sea and sky: black until 4 s, full from 16 s.
float opening_fade(int e);

// Speed of the streaming: it starts only once e passes 24000; until then the
// previous value stands.
float opening_scroll_speed(int e, float previous_speed);

// Texture offsets along t: both grow with e times the speed, so with the
// square of time.
float opening_sea_scroll(int e, float speed);
float opening_sky_scroll(int e, float speed);

// One phrase at time e: whether it shows, its grey level and its z.
struct phrase_look {
    bool shown;
    float grey;
    float z;
};
phrase_look opening_phrase_look(int e, int start);

// The logo frame shown at e (0, 1 or 2), or -1 outside its window.
int opening_logo_frame(int e);
