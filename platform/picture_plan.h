// Which pictures the demo reads, part by part, in the order its inits ask for
// them: the demo hands its plan down, and the port layer decodes them ahead,
// while the setup dialog is up and each part plays, before they are asked for.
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

// The pictures to read ahead from the time the setup dialog is on screen.
// Nothing is read before this call; the plan must outlive the process.
void read_ahead_pictures(const picture_plan& plan);
