// quiradel-capture with stand-in parts: each part fills the frame with a colour
// of its own and writes what it was drawn with into the top row, so that a test
// can read every frame's part, elapsed time and clock back out of the output.
//   pixel (0, 0): elapsed, bytes low to high in red, green, blue
//   pixel (1, 0): timeGetTime() while drawing, the same way
//   pixel (2, 0): the part's number in red
// Part 1 flashes white from 1000 ms to 1500 ms, to line up against a marker in
// the music. STANDIN_FAIL_INIT=N makes part N's initialisation fail.
#include "framework/korvane.h"
#include "platform/timer.h"
#include "shell/demo_step.h"
#include "tools/capture/capture_run.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>

namespace {

struct standin {
    int number;
    int length_ms;
    std::uint8_t r, g, b;
};

constexpr standin standins[4] = {
    {1, 60000, 200, 0, 0},
    {3, 24000, 0, 200, 0},
    {6, 20000, 0, 0, 200},
    {7, 20000, 200, 200, 0},
};

void put_pixel(int x, std::uint32_t value)
{
    glScissor(x, framework->height - 1, 1, 1);
    glClearColor(static_cast<float>(value & 0xFF) / 255.0f,
                 static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                 static_cast<float>((value >> 16) & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

template <int entry>
int standin_init()
{
    const char* failing = std::getenv("STANDIN_FAIL_INIT");
    return failing && std::atoi(failing) == standins[entry].number ? 0 : 1;
}

template <int entry>
int standin_draw()
{
    const standin& part = standins[entry];
    const bool flash = entry == 0 && framework->elapsed >= 1000 && framework->elapsed < 1500;
    glDisable(GL_SCISSOR_TEST);
    if (flash)
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    else
        glClearColor(part.r / 255.0f, part.g / 255.0f, part.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    put_pixel(0, static_cast<std::uint32_t>(framework->elapsed));
    put_pixel(1, timeGetTime());
    put_pixel(2, static_cast<std::uint32_t>(part.number));
    glDisable(GL_SCISSOR_TEST);
    framework->end_frame();
    return framework->elapsed > part.length_ms ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    part_table[0] = {standin_init<0>, standin_draw<0>};
    part_table[1] = {standin_init<1>, standin_draw<1>};
    part_table[2] = {standin_init<2>, standin_draw<2>};
    part_table[3] = {standin_init<3>, standin_draw<3>};
    return run_capture(argc, argv);
}
