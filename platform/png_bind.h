// Loading a PNG file straight into a new GL texture with one call, in the
// manner the demo's texture code expects: the texture is generated and bound,
// wrap and filters set, and its name returned (0 on failure, the generated name
// left bound).
#pragma once

#include <GL/gl.h>

struct pngInfo {
    unsigned int Width;
    unsigned int Height;
    unsigned int Depth;
    unsigned int Alpha;
    unsigned int Components;
    unsigned char* Palette;
};

// Mipmap modes
constexpr int PNG_NOMIPMAPS = 0;
constexpr int PNG_BUILDMIPMAPS = -1;
constexpr int PNG_SIMPLEMIPMAPS = -2;

// Transparency modes
constexpr int PNG_ALPHA = -2;
constexpr int PNG_SOLID = -1;

unsigned int pngBind(const char* name, int mipmap, int trans, pngInfo* info, int wrap,
                     int minfilter, int magfilter);
