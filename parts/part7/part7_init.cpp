// The finale's set-up: its ten pictures, the spline table and its GL state.
#include "framework/korvane.h"
#include "parts/parts.h"
#include "resources/spline_path.h"

#include <GL/gl.h>
#include <GL/glu.h>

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

    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    // The tunnel starts at the eye, so the near plane is 0: every fragment
    // then lands at depth 1 and passes GL_LEQUAL, and later layers cover
    // earlier ones.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(20.0, static_cast<double>(framework->width) / framework->height, 0.0, 700.0);
    return 1;
}
