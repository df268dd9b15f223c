#include "framework/korvane.h"
#include "parts/flat_scene.h"
#include "parts/parts.h"

#include <GL/gl.h>

namespace {

struct opening_picture {
    const char* file;
    GLint filter;
};

// Slot i holds picture i: sea and sky, the seven phrases, then the logo's
// three frames of 4 x 2 tiles ("logo" frame, row, column, each from 1).
// Only the first logo tile is filtered linearly.
constexpr opening_picture opening_pictures[] = {
    {"mapocean.png", GL_LINEAR},  // slot 0
    {"mapecume2.png", GL_LINEAR},
    {"mapnuage.png", GL_LINEAR},
    {"mapbrume2.png", GL_LINEAR},
    {"phrase1.png", GL_LINEAR},  // slot 4
    {"phrase2.png", GL_LINEAR},
    {"phrase3.png", GL_LINEAR},
    {"phrase4.png", GL_LINEAR},
    {"phrase5.png", GL_LINEAR},
    {"phrase6.png", GL_LINEAR},
    {"phrase7.png", GL_LINEAR},
    {"logo111.png", GL_LINEAR},  // slot 11
    {"logo112.png", GL_NEAREST},
    {"logo113.png", GL_NEAREST},
    {"logo114.png", GL_NEAREST},
    {"logo121.png", GL_NEAREST},
    {"logo122.png", GL_NEAREST},
    {"logo123.png", GL_NEAREST},
    {"logo124.png", GL_NEAREST},
    {"logo211.png", GL_NEAREST},  // slot 19
    {"logo212.png", GL_NEAREST},
    {"logo213.png", GL_NEAREST},
    {"logo214.png", GL_NEAREST},
    {"logo221.png", GL_NEAREST},
    {"logo222.png", GL_NEAREST},
    {"logo223.png", GL_NEAREST},
    {"logo224.png", GL_NEAREST},
    {"logo311.png", GL_NEAREST},  // slot 27
    {"logo312.png", GL_NEAREST},
    {"logo313.png", GL_NEAREST},
    {"logo314.png", GL_NEAREST},
    {"logo321.png", GL_NEAREST},
    {"logo322.png", GL_NEAREST},
    {"logo323.png", GL_NEAREST},
    {"logo324.png", GL_NEAREST},
};

} // namespace

int part1_init()
{
    int slot = 0;
    for (const opening_picture& picture : opening_pictures) {
        if (framework->load_png_texture(picture.file, slot, picture.filter) == 0)
            return 0;
        ++slot;
    }

    set_flat_scene_state();
    return 1;
}
