/*
 * Opens the headless context for pixel tests and reads its framebuffer back, whole or one pixel at
 * a time.
 */
#include "tests/support/gl_test_context.h"

#include "platform/headless/egl_context.h"
#include "tests/support/gl_presence.h"

#include <gtest/gtest.h>

#include <string>

namespace test_gl {

void open(int width, int height)
{
    std::string error;
    if (!headless::open_gl(width, height, &error))
        no_context(error);
}

std::vector<std::uint8_t> frame()
{
    return headless::read_pixels();
}

rgb pixel(int x, int y)
{
    const auto pixels = headless::read_pixels();
    // Four bytes a pixel: in a frame 100 wide, x = 2, y = 1 starts at byte 408.
    const std::size_t at = (static_cast<std::size_t>(y) * headless::gl_width() + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

} // namespace test_gl
