// Stand-in until texture loading is written: every load leaves texture 0.
#include "framework/korvane.h"

int korvane::load_bmp_texture(const char*, int slot, GLint)
{
    textures[slot] = 0;
    return 1;
}

int korvane::load_png_texture(const char*, int slot, GLint)
{
    textures[slot] = 0;
    return 1;
}
