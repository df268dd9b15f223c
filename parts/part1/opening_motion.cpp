#include "parts/part1/opening_motion.h"

float opening_fade(int e)
{
    if (e < 4000)
        return 0.0f;
    // At e = 10000 the fade is 6000 / 12000 = 0.5.
    if (e < 16000)
        return static_cast<float>(e - 4000) * per_12000;
    return 1.0f;
}

float opening_scroll_speed(int e, float previous_speed)
{
    if (e > 24000)
        return static_cast<float>(e - 24000) * per_15000;
    return previous_speed;
}

float opening_sea_scroll(int e, float speed)
{
    return static_cast<float>(e) * speed * per_10000;
}

float opening_sky_scroll(int e, float speed)
{
    return static_cast<float>(e) * speed * per_30000;
}

phrase_look opening_phrase_look(int e, int start)
{
    // Nothing shows at start and start + 6000 (grey 0 there anyway). The two
    // halves meet at start + 3000, at full brightness: with both strict, every
    // caption blinked out for the one frame drawn at exactly that time.
    const float d = static_cast<float>(e - start);
    const float z = -4.0f - d * per_3000;
    if (e > start && e < start + 3000)
        return {true, d * per_3000, z};
    if (e >= start + 3000 && e < start + 6000)
        return {true, 1.0f - (d - 3000.0f) * per_3000, z};
    return {false, 0.0f, 0.0f};
}

int opening_logo_frame(int e)
{
    // Each frame holds for 150 ms: e = 27150 gives 181 % 3 = 1.
    if (e > 27000 && e < 38000)
        return (e / 150) % 3;
    return -1;
}
