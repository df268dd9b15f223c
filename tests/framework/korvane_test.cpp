// The framework object on the fake backend: construction, the frame clock
// (the 2^32 wrap included) and the order of its read and swap, resize with the
// viewport of a real headless GL context, and the shutdown sequence.
#include "framework/korvane.h"
#include "platform/fake/fake_platform.h"
#include "platform/headless/egl_context.h"
#include "platform/wgl.h"
#include "platform/win32_window.h"
#include "tests/support/gl_presence.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// The demo never destroys its framework; one made on a test's stack gives its
// texture table back, so the leak checker sees only real leaks.
struct test_korvane : korvane {
    test_korvane() = default;
    // Copying is ruled out because two objects holding the same table would both delete it.
    test_korvane(const test_korvane&) = delete;
    test_korvane& operator=(const test_korvane&) = delete;
    ~test_korvane() { delete[] textures; }
};

// The fake's state is reached through fake::current() and shared by the whole program, so each
// test starts from a reset rather than from the calls and clock of the one before.
class korvane_test : public ::testing::Test {
protected:
    void SetUp() override { fake::reset(); }
};

TEST_F(korvane_test, starts_at_800_by_600_fullscreen_with_the_clock_running_and_empty_slots)
{
    // Set before the object is made, because the constructor itself reads the clock into
    // start_time.
    fake::current().clock = 123456;
    test_korvane k;
    EXPECT_EQ(k.width, 800);
    EXPECT_EQ(k.height, 600);
    EXPECT_EQ(k.fullscreen, 1);
    EXPECT_EQ(k.start_time, 123456u);
    EXPECT_EQ(k.elapsed, 0);
    EXPECT_EQ(k.frame_time, 0);
    EXPECT_EQ(k.hdc, nullptr);
    for (int slot = 0; slot < texture_slot_count; ++slot)
        EXPECT_EQ(k.textures[slot], 0u) << "slot " << slot;
    // Nothing of the display, the window or GL.
    for (const std::string& call : fake::current().calls)
        EXPECT_TRUE(call.rfind("timeGetTime", 0) == 0) << call;
}

// One run of the frame clock: a restart, then one end_frame for each reading in frames. The name
// also becomes the test's name, so it may hold only letters, digits and underscores.
struct clock_case {
    const char* name;
    DWORD restart;                 // clock at reset_timer
    std::vector<DWORD> frames;     // clock at each end_frame
    int elapsed;                   // after the last frame
    int frame_time;
};

// GoogleTest finds this overload by argument type and prints the name in its messages instead of
// the struct's raw bytes.
void PrintTo(const clock_case& c, std::ostream* out)
{
    *out << c.name;
}

class frame_clock : public korvane_test, public ::testing::WithParamInterface<clock_case> {};

TEST_P(frame_clock, measures_from_the_restart_in_unsigned_differences)
{
    const clock_case& c = GetParam();
    test_korvane k;
    // The clock is set before each call that reads it, so the test alone decides how much time
    // passes.
    fake::current().clock = c.restart;
    k.reset_timer();
    EXPECT_EQ(k.elapsed, 0);
    for (DWORD reading : c.frames) {
        fake::current().clock = reading;
        k.end_frame();
    }
    // elapsed counts from the restart, frame_time from the previous frame, so only the last
    // reading decides both expected values.
    EXPECT_EQ(k.elapsed, c.elapsed);
    EXPECT_EQ(k.frame_time, c.frame_time);
}

// In steady_frames, 5050 - 5000 gives 50 and 5050 - 5033 gives 17. The wrap cases rely on 32-bit
// unsigned subtraction: 0x10 - 0xFFFFFFF0 is 0x20, or 32. In wrap_between_frames the first frame
// is at 248 and the second, past the wrap, at 264, which leaves a frame time of 16.
INSTANTIATE_TEST_SUITE_P(
    table, frame_clock,
    ::testing::Values(clock_case{"first_frame", 5000, {5016}, 16, 16},
                      clock_case{"steady_frames", 5000, {5016, 5033, 5050}, 50, 17},
                      clock_case{"same_millisecond", 5000, {5016, 5016}, 16, 0},
                      clock_case{"wrap_between_restart_and_frame", 0xFFFFFFF0u, {0x10u}, 32, 32},
                      clock_case{"wrap_between_frames", 0xFFFFFF00u, {0xFFFFFFF8u, 0x8u}, 264, 16}),
    [](const ::testing::TestParamInfo<clock_case>& test) { return std::string(test.param.name); });

TEST_F(korvane_test, a_frame_reads_the_clock_once_then_swaps_and_a_restart_keeps_frame_time)
{
    test_korvane k;
    // init_gl stores the device context that end_frame later swaps, which is why the expected list
    // says SwapBuffers(dc).
    k.init_gl(GetDC(nullptr));
    // Drops what the constructor and GetDC recorded, so the list holds only the two restarts and
    // the frame.
    fake::current().calls.clear();
    fake::current().clock = 100;
    k.reset_timer();
    fake::current().clock = 130;
    k.end_frame();
    fake::current().clock = 200;
    k.reset_timer();
    EXPECT_EQ(k.elapsed, 0);
    // 130 - 100 from the one frame; the restart at 200 sets elapsed to 0 but leaves this value
    // alone.
    EXPECT_EQ(k.frame_time, 30);
    // The frame's time is measured before its picture is shown, on the window's dc.
    EXPECT_EQ(fake::current().calls,
              (std::vector<std::string>{"timeGetTime", "timeGetTime", "SwapBuffers(dc)", "timeGetTime"}));
}

struct resize_case {
    const char* name;
    int new_width, new_height;
    int width, height;               // the framework's size after it
    std::array<GLint, 4> viewport;   // and the GL viewport
};

void PrintTo(const resize_case& c, std::ostream* out)
{
    *out << c.name;
}

class resize : public korvane_test, public ::testing::WithParamInterface<resize_case> {};

// Each case starts from a 640 x 480 window.
TEST_P(resize, stores_the_size_and_sets_the_viewport_unless_the_height_is_0)
{
    const resize_case& c = GetParam();
    std::string error;
    // The viewport is read back from GL itself, so this test needs a real context and leaves
    // through no_context when none can be opened.
    if (!headless::open_gl(8, 8, &error))
        return test_gl::no_context(error);
    test_korvane k;
    // Gives size and viewport known values, so a case that should change nothing can be told from
    // one that stored its arguments.
    k.resize(640, 480);
    k.resize(c.new_width, c.new_height);
    EXPECT_EQ(k.width, c.width);
    EXPECT_EQ(k.height, c.height);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, c.viewport);
}

// Only a height of 0 makes resize ignore the call: minimised and height_0 keep 640 x 480 in both
// the fields and the viewport. A width of 0 is stored like any other, as width_0 shows.
INSTANTIATE_TEST_SUITE_P(
    table, resize,
    ::testing::Values(resize_case{"restored", 792, 573, 792, 573, {0, 0, 792, 573}},
                      resize_case{"minimised", 0, 0, 640, 480, {0, 0, 640, 480}},
                      resize_case{"height_0", 1024, 0, 640, 480, {0, 0, 640, 480}},
                      resize_case{"width_0", 0, 300, 0, 300, {0, 0, 0, 300}}),
    [](const ::testing::TestParamInfo<resize_case>& test) { return std::string(test.param.name); });

TEST_F(korvane_test, init_gl_keeps_the_device_context)
{
    test_korvane k;
    // A made-up handle is enough, because the test only compares the stored pointer with it.
    HDC dc = reinterpret_cast<HDC>(0x1234);
    EXPECT_EQ(k.init_gl(dc), 1);
    EXPECT_EQ(k.hdc, dc);
}

// The flags choose which handles shutdown receives; the others are passed as null. failing names
// the functions the fake makes fail, calls is the expected order without message boxes, and
// messages holds the text of each box.
struct shutdown_case {
    const char* name;
    int fullscreen;
    bool window, dc, rc;
    std::vector<std::string> failing;
    std::vector<std::string> calls;
    std::vector<std::string> messages;
};

void PrintTo(const shutdown_case& c, std::ostream* out)
{
    *out << c.name;
}

class shutdown_sequence : public korvane_test, public ::testing::WithParamInterface<shutdown_case> {};

TEST_P(shutdown_sequence, runs_every_step_and_reports_each_failure)
{
    const shutdown_case& c = GetParam();
    // Handles of the fake's own window, made the way the entry point makes them.
    WNDCLASSA window_class{};
    // A lambda without captures converts to the plain function pointer the window class needs. The
    // class must be registered before CreateWindowExA can use its name.
    window_class.lpfnWndProc = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
    window_class.lpszClassName = "korvane";
    RegisterClassA(&window_class);
    HWND window = CreateWindowExA(0, "korvane", "t", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HDC dc = GetDC(window);
    HGLRC rc = wglCreateContext(dc);
    // Failures are set up only after the window, dc and rc exist, so they affect the shutdown and
    // not this preparation.
    for (const std::string& name : c.failing)
        fake::fail(name);
    fake::current().calls.clear();

    test_korvane k;
    // Cleared again because constructing the framework reads the clock, and that call would
    // otherwise head the list.
    fake::current().calls.clear();
    k.fullscreen = c.fullscreen;
    k.shutdown(c.window ? window : nullptr, c.dc ? dc : nullptr, c.rc ? rc : nullptr);

    std::vector<std::string> calls;
    // The fake records message boxes among the calls too. They are left out here and checked on
    // their own below, by caption, style and text.
    for (const std::string& call : fake::current().calls)
        if (call.rfind("MessageBoxA", 0) != 0)
            calls.push_back(call);
    EXPECT_EQ(calls, c.calls);
    std::vector<std::string> messages;
    for (const auto& box : fake::current().message_boxes) {
        EXPECT_EQ(box.caption, "SHUTDOWN ERROR");
        EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION);
        messages.push_back(box.text);
    }
    EXPECT_EQ(messages, c.messages);
}

// The display and cursor calls depend on the fullscreen flag alone: nothing_fullscreen expects
// them without any handle. In the full sequence the context is released before it is deleted, and
// the dc before its window is destroyed. every_step_fails expects all four calls and four
// messages, so one failure must not stop the steps after it.
INSTANTIATE_TEST_SUITE_P(
    table, shutdown_sequence,
    ::testing::Values(
        shutdown_case{"nothing_windowed", 0, false, false, false, {}, {}, {}},
        shutdown_case{"nothing_fullscreen", 1, false, false, false, {},
                      {"ChangeDisplaySettingsA(null, 0)", "ShowCursor(TRUE)"}, {}},
        shutdown_case{"everything", 1, true, true, true, {},
                      {"ChangeDisplaySettingsA(null, 0)", "ShowCursor(TRUE)", "wglMakeCurrent(null, null)",
                       "wglDeleteContext(rc)", "ReleaseDC(window, dc)", "DestroyWindow(window)"},
                      {}},
        shutdown_case{"window_only", 0, true, false, false, {}, {"DestroyWindow(window)"}, {}},
        shutdown_case{"every_step_fails", 0, true, true, true,
                      {"wglMakeCurrent", "wglDeleteContext", "ReleaseDC", "DestroyWindow"},
                      {"wglMakeCurrent(null, null)", "wglDeleteContext(rc)", "ReleaseDC(window, dc)",
                       "DestroyWindow(window)"},
                      {"Release Of DC And RC Failed.", "Release Rendering Context Failed.",
                       "Release Device Context Failed.", "Could Not Release hWnd."}}),
    [](const ::testing::TestParamInfo<shutdown_case>& test) { return std::string(test.param.name); });
