// Loading a PNG file straight into a new GL texture with one call, in the
// manner the demo's texture code expects: the texture is generated and bound,
// wrap and filters set, and its name returned (0 on failure, the generated name
// left bound).
#pragma once

#include <GL/gl.h>

// What pngBind can tell about the file it read, when asked.
struct pngInfo {
    unsigned int width;        // the file's own size
    unsigned int height;
    unsigned int depth;        // bits per sample in the file
    unsigned int alpha_bits;   // of the picture as textured: 0 (opaque) or 8
    unsigned int components;   // 3 (opaque) or 4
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
