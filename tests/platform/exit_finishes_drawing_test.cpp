// The demo ends by ExitProcess with its GL context current and a frame begun.
// The display closes at exit, and Mesa's software rasteriser is torn down
// with it: a frame still on its way into the rasteriser's threads then left
// some of them waiting for the others for ever, and the process never ended.
// ExitProcess finishes the drawing before the exit handlers run. glFinish is
// wrapped (-Wl,--wrap=glFinish) to say when it is called. Run by
// tests/e2e/exit_finishes_drawing_test.sh on an Xvfb of its own.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

extern "C" void __real_glFinish();

extern "C" void __wrap_glFinish()
{
    __real_glFinish();
    std::fputs("glFinish\n", stderr);
}

namespace {

void say_exit_handlers()
{
    std::fputs("the exit handlers\n", stderr);
}

// A frame begun, as the demo's is when its closing message comes: drawn,
// neither swapped nor finished.
void draw_and_exit()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        std::_Exit(3);
    SDL_Window* window = SDL_CreateWindow("quiradel", 0, 0, 640, 480, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context || SDL_GL_MakeCurrent(window, context) != 0)
        std::_Exit(4);
    std::atexit(SDL_Quit);
    std::atexit(say_exit_handlers);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 2000; ++i) {
        glColor3f(static_cast<float>(i % 7) / 7, 0.5f, 0.25f);
        glVertex2f(-1, -1);
        glVertex2f(1, static_cast<float>(i % 13) / 13);
        glVertex2f(static_cast<float>(i % 11) / 11, 1);
    }
    glEnd();
    ExitProcess(0);
}

TEST(exit_process, finishes_the_drawing_before_the_exit_handlers_and_ends)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run it through its end-to-end script";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(draw_and_exit(), testing::ExitedWithCode(0), "glFinish\nthe exit handlers\n");
}

} // namespace
