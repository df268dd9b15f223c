// Pixel tests: a headless GL context with a framebuffer of the wanted size, and
// reading pixels back at positions measured from the top left of the picture.
#pragma once

#include <cstdint>
#include <vector>

namespace test_gl {

struct rgb {
    int r, g, b;
};

// Opens (or resizes) the headless context. Where none opens the test fails, or
// is skipped where the GL packages are not installed (gl_presence.h).
void open(int width, int height);

// The whole frame, RGBA, top row first.
std::vector<std::uint8_t> frame();

// One pixel of the current framebuffer; x from the left, y from the top.
rgb pixel(int x, int y);

} // namespace test_gl

// Opens the context, or ends the test (failed or skipped) where none opens.
#define OPEN_TEST_GL(width, height)                                                  \
    do {                                                                             \
        test_gl::open(width, height);                                                \
        if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure())      \
            return;                                                                  \
    } while (0)
