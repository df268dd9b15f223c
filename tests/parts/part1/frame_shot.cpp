/*
 * Opens a headless GL context, gives the global framework the same size, and later writes the
 * pixels read back from that context as an RGB file. open_frame_tool has to succeed first, since
 * write_frame_png takes the picture's size from the open context.
 */
#include "tests/parts/part1/frame_shot.h"

#include "framework/korvane.h"
#include "platform/headless/egl_context.h"
#include "platform/headless/headless_platform.h"
#include "tests/parts/part1/fixture_png.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace fixture {

bool open_frame_tool(int width, int height)
{
    headless::settings wanted;
    wanted.width = width;
    wanted.height = height;
    headless::configure(wanted);
    std::string error;
    if (!headless::open_gl(width, height, &error)) {
        std::fprintf(stderr, "no headless GL: %s\n", error.c_str());
        return false;
    }
    framework = new korvane();
    framework->width = width;
    framework->height = height;
    return true;
}

bool write_frame_png(const std::string& path)
{
    const std::vector<std::uint8_t> rgba = headless::read_pixels();
    std::vector<std::uint8_t> rgb;
    // Four bytes in become three out: a 2 x 1 frame reads 8 bytes and keeps 6.
    rgb.reserve(rgba.size() / 4 * 3);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return write_png(path, headless::gl_width(), headless::gl_height(), 3, rgb.data());
}

} // namespace fixture
