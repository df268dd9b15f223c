// The finale's set-up: its ten pictures, the spline table and its GL state.
#include "framework/korvane.h"
#include "parts/flat_scene.h"
#include "parts/parts.h"
#include "resources/spline_path.h"

#include <GL/gl.h>

namespace {

// Slot by slot; 7 and 9 are loaded but never drawn.
constexpr const char* part7_pictures[] = {
    "data/maparbre1.png",   // 0: the tunnel walls
    "data/flare.png",       // 1: the emitter's glow
    "data/aile.png",        // 2: the wing
    "data/flare_mask.png",  // 3: the emitter's mask
    "data/aile_mask.png",   // 4: the wing mask
    "data/flare2.png",      // 5: the emitter's outer flare
    "data/flare3.png",      // 6: every spark
    "data/maparbre2.png",   // 7
    "data/greet1.png",      // 8: the greeting
    "data/greet1mask.png",  // 9
};

} // namespace

int part7_init()
{
    int slot = 0;
    for (const char* file : part7_pictures) {
        if (!framework->load_png_texture(file, slot, GL_LINEAR))
            return 0;
        ++slot;
    }

    build_spline_basis();

    set_flat_scene_state();
    return 1;
}
