/*
 * Refreshes the values the layers share from one reading of the clock; the speed comes first
 * because both offsets are computed from it.
 */
#include "framework/korvane.h"
#include "parts/part1/opening.h"
#include "parts/part1/opening_motion.h"

float layer_fade = 0.0f;
float scroll_speed = 0.0f;
float sea_scroll = 0.0f;
float sky_scroll = 0.0f;

void part1_animate()
{
    const int e = framework->elapsed;
    layer_fade = opening_fade(e);
    scroll_speed = opening_scroll_speed(e, scroll_speed);
    sea_scroll = opening_sea_scroll(e, scroll_speed);
    sky_scroll = opening_sky_scroll(e, scroll_speed);
}
