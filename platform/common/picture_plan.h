// Which pictures the demo reads, part by part, in the order its inits ask for
// them: what the read-ahead decodes before it is asked.
#pragma once

#include <cstddef>

// How a picture is asked for, which decides what is made of it.
enum class picture_kind {
    png,             // pngBind(name, PNG_NOMIPMAPS, PNG_SOLID, ...)
    png_mipmapped,   // pngBind(name, PNG_SIMPLEMIPMAPS, PNG_SOLID, ...)
    bmp,             // auxDIBImageLoad(name)
};

struct planned_picture {
    const char* name;
    picture_kind kind;
};

// One part's pictures, read together while the part before it plays.
struct picture_stage {
    const planned_picture* pictures;
    std::size_t count;
};

struct picture_plan {
    const picture_stage* stages;
    std::size_t count;
};

// The demo's own: part 1's pictures, then part 3's, part 6's and part 7's.
const picture_plan& demo_picture_plan();
