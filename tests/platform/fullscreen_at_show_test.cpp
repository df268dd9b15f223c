// A display that lists a mode and then will not take it when the window is
// shown: Xvfb has one mode, and "switches" to any other by keeping its own
// size. The demo must then play windowed at the size chosen, with the pointer,
// and say so, as after a refused mode answered with Yes. Run by
// tests/e2e/fullscreen_at_show_test.sh on an Xvfb of its own.
#include "platform/live/live_window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace {

TEST(fullscreen_at_show, a_mode_the_display_will_not_take_plays_windowed_at_that_size)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run it through its end-to-end script";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    live::window w{nullptr, WS_POPUP, 640, 480, "quiradel", nullptr, false};
    w.sdl = SDL_CreateWindow("quiradel", 0, 0, 640, 480, SDL_WINDOW_BORDERLESS | SDL_WINDOW_OPENGL);
    ASSERT_NE(w.sdl, nullptr) << SDL_GetError();
    SDL_ShowWindow(w.sdl);
    SDL_ShowCursor(SDL_DISABLE);

    const SDL_DisplayMode mode{SDL_PIXELFORMAT_RGB888, 640, 480, 0, nullptr};
    testing::internal::CaptureStderr();
    live::switch_to_fullscreen(&w, mode);
    const std::string said = testing::internal::GetCapturedStderr();
    SDL_PumpEvents();

    EXPECT_NE(said.find("the display did not take 640x480 when the window was shown"), std::string::npos)
        << said;
    EXPECT_EQ(SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_BORDERLESS, 0u);
    int width = 0, height = 0;
    SDL_GetWindowSize(w.sdl, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    SDL_DestroyWindow(w.sdl);
    SDL_Quit();
}

} // namespace
