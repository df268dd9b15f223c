// Loading the scene's pictures and setting up its view.
#include "framework/korvane.h"
#include "parts/flat_scene.h"
#include "parts/parts.h"
#include "resources/spline_path.h"

#include <GL/gl.h>

namespace {

struct texture_file {
    const char* name;
    GLint filter;
};

// Slot by slot: twelve tiles, five masks, the water and the foam. The sea is
// filtered smoothly because it is stretched over the whole lower screen.
const texture_file part6_textures[] = {
    {"foret11.bmp", GL_NEAREST},     {"foret12.bmp", GL_NEAREST},
    {"foret13.bmp", GL_NEAREST},     {"foret14.bmp", GL_NEAREST},
    {"foret21.bmp", GL_NEAREST},     {"foret22.bmp", GL_NEAREST},
    {"foret23.bmp", GL_NEAREST},     {"foret24.bmp", GL_NEAREST},
    {"foret31.bmp", GL_NEAREST},     {"foret32.bmp", GL_NEAREST},
    {"foret33.bmp", GL_NEAREST},     {"foret34.bmp", GL_NEAREST},
    {"foretmask11.bmp", GL_NEAREST}, {"foretmask31.bmp", GL_NEAREST},
    {"foretmask32.bmp", GL_NEAREST}, {"foretmask33.bmp", GL_NEAREST},
    {"foretmask34.bmp", GL_NEAREST}, {"mapocean.bmp", GL_LINEAR},
    {"mapecume2.bmp", GL_LINEAR},
};

} // namespace

int part6_init()
{
    int slot = 0;
    for (const auto& file : part6_textures) {
        if (!framework->load_bmp_texture(file.name, slot, file.filter))
            return 0;
        ++slot;
    }

    // The finale reads the path; its table is ready from here on.
    build_spline_basis();

    set_flat_scene_state();
    return 1;
}
