/*
 * Writes three quadrant pictures to a scratch folder, starts the pyramid scene from them in a test
 * GL context, and lets tests draw a frame and read colours back from it. SetUp opens the context,
 * sizes the framework and passes the folder to init_from, which runs part3_init. A test then draws
 * with draw_at, or with a layer under look's camera, and seen projects a world point through the
 * matrices still loaded to find its pixel. Those matrices must therefore stay untouched between
 * drawing and sampling.
 */
#include "tests/parts/part3/pyramid_scene_fixture.h"

#include "framework/korvane.h"
#include "parts/parts.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/fixture_png.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/scratch_folder.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace pyramid_fixture {

namespace {

// Every alpha is 0: the scene loads its pictures solid, so a picture that kept
// its alpha would vanish against the white clear colour.
bool write_picture(const std::string& path, int file)
{
    const fixture::picture p =
        fixture::quadrant_picture(picture_side, picture_side, fixture::quadrants_for(file));
    std::vector<std::uint8_t> rgba;
    for (std::size_t i = 0; i < p.rgb.size(); i += 3)
        rgba.insert(rgba.end(), {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2], 0});
    return fixture::write_png(path, p.width, p.height, 4, rgba.data());
}

struct picture_folder {
    scratch_folder folder{"quiradel-pyramid-scene"};
    std::string dir;
    picture_folder()
    {
        // The first picture that cannot be written ends the constructor with dir still empty, so a
        // half-filled folder is not handed out and init_from's first assertion reports the
        // failure.
        for (const scene_picture& picture : pictures)
            if (!write_picture(folder.file(picture.file_name), picture.file))
                return;
        dir = folder.path();
    }
};

const char* const quadrant_names[] = {"top_left", "top_right", "bottom_left", "bottom_right"};

} // namespace

std::string picture_directory()
{
    // A failed write is remembered too: later calls return the same empty string without trying
    // again.
    static const picture_folder folder;
    return folder.dir;
}

fixture::colour quadrant_colour(int file, int q)
{
    return fixture::quadrants_for(file)[static_cast<std::size_t>(q)];
}

fixture::colour over(fixture::colour front, double alpha, fixture::colour behind)
{
    const auto blend = [alpha](int f, int b) {
        // Rounds to the nearest value where a plain cast would cut down: 0 at alpha 0.5 over 255
        // is 127.5, which gives 128 and not 127.
        return static_cast<unsigned char>(std::lround(f * alpha + b * (1 - alpha)));
    };
    return {blend(front.r, behind.r), blend(front.g, behind.g), blend(front.b, behind.b)};
}

bool close_to(fixture::colour a, fixture::colour b, int slack)
{
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack &&
           std::abs(a.b - b.b) <= slack;
}

std::string describe(fixture::colour c)
{
    const fixture::file_quadrant known = fixture::identify(c, 2);
    if (known.file >= 0)
        return "file " + std::to_string(known.file) + " " + quadrant_names[known.quadrant];
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

} // namespace pyramid_fixture

using pyramid_fixture::point;

void pyramid_scene::SetUp()
{
    OPEN_TEST_GL(width, height);
    if (!framework)
        framework = new korvane();
    framework->width = width;
    framework->height = height;
    // The state the opening leaves behind.
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    init_from(pyramid_fixture::picture_directory());
}

void pyramid_scene::init_from(const std::string& dir)
{
    ASSERT_FALSE(dir.empty()) << "the fixture pictures could not be written";
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // The result is checked only after the way back, because an assertion that returned earlier
    // would leave later tests running in the picture folder.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    const int ready = part3_init();
    ASSERT_EQ(chdir(here), 0);
    ASSERT_EQ(ready, 1);
}

int pyramid_scene::draw_at(int e, int frame_time, int ends_at)
{
    const DWORD start = 90000;
    // The timer is reset at 90000 and the clock then moved on before drawing, so with ends_at = 16
    // the frame ends at 90016 and measures 16. The two fields are set after the reset so that it
    // cannot overwrite them.
    headless::set_clock(start);
    framework->reset_timer();
    framework->elapsed = e;
    framework->frame_time = frame_time;
    headless::set_clock(start + static_cast<DWORD>(ends_at));
    return part3_draw();
}

void pyramid_scene::look(point eye, point centre, point up)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    // gluLookAt multiplies the matrix already loaded, so without the identity the last frame's
    // camera would be mixed into this one.
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, up.x, up.y, up.z);
    // A layer drawn before may have left the lower sky band's colour.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

pyramid_scene::window_point pyramid_scene::project(point p)
{
    GLdouble model[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(p.x, p.y, p.z, model, projection, viewport, &wx, &wy, &wz);
    const int px = static_cast<int>(wx);
    // GL counts window rows from the bottom: wy = 0.5 becomes row 192 - 1 - 0 = 191, the last one
    // from the top.
    const int py = height - 1 - static_cast<int>(wy);
    // A point exactly on the near or far plane counts as outside. So does one for which gluProject
    // writes nothing, since wz then keeps its 0.
    return {px, py, px >= 0 && px < width && py >= 0 && py < height && wz > 0 && wz < 1};
}

fixture::colour pyramid_scene::pixel(int x, int y)
{
    const test_gl::rgb c = test_gl::pixel(x, y);
    return {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
            static_cast<unsigned char>(c.b)};
}

fixture::colour pyramid_scene::seen(point p)
{
    const window_point at = project(p);
    if (!at.inside) {
        ADD_FAILURE() << "(" << p.x << ", " << p.y << ", " << p.z << ") is outside the frame";
        return {0, 0, 0};
    }
    return pixel(at.x, at.y);
}

void pyramid_scene::expect_seen(point p, fixture::colour want, const std::string& where, int slack)
{
    const fixture::colour got = seen(p);
    EXPECT_TRUE(pyramid_fixture::close_to(got, want, slack)) << where << ": shows " << pyramid_fixture::describe(got) << ", wants "
                      << pyramid_fixture::describe(want);
}
