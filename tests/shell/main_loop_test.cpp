// The main loop: every pending message translated and dispatched before the
// next frame, a frame only when the queue is empty, the loop's end on WM_QUIT.
#include "shell/win_main.h"
#include "tests/shell/shell_fixture.h"

using shell_test::shell_fixture;

class main_loop : public shell_fixture {};

TEST_F(main_loop, handles_every_pending_message_before_the_next_frame)
{
    int idle_passes = 0;
    fake::current().on_empty_queue = [&idle_passes] {
        ++idle_passes;
        if (idle_passes == 2) {
            // Three messages arrive during the first frame of part 1.
            fake::post(WM_KEYDOWN, 'A');
            fake::post(WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
            fake::post(WM_ACTIVATE, WA_ACTIVE);
        }
        if (idle_passes == 4)
            fake::post(WM_KEYDOWN, VK_ESCAPE);
    };
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);

    // Idle 1: part 1 starts. Idle 2: frame. Three messages. Idle 3: frame.
    // Idle 4: frame, then Escape, then the quit ends the loop: no more frames.
    // Each message is translated, then dispatched; WM_QUIT is neither.
    EXPECT_EQ(calls_of({"init", "draw", "TranslateMessage", "DispatchMessageA", "PostQuitMessage"}),
              (std::vector<std::string>{
                  "init 0", "draw 0",
                  "TranslateMessage(256, 65)", "DispatchMessageA(256, 65)",
                  "TranslateMessage(5, 0)", "DispatchMessageA(5, 0)",
                  "TranslateMessage(6, 1)", "DispatchMessageA(6, 1)",
                  "draw 0", "draw 0",
                  "TranslateMessage(256, 27)", "DispatchMessageA(256, 27)",
                  "PostQuitMessage(0)"}));
    EXPECT_EQ(framework->width, 640);
    EXPECT_EQ(framework->height, 480);

    // Every look at the queue takes the next message of the thread, any window, any kind.
    ASSERT_FALSE(fake::current().peeks.empty());
    for (const fake::peek_record& peek : fake::current().peeks) {
        EXPECT_EQ(peek.window, nullptr);
        EXPECT_EQ(peek.first, 0u);
        EXPECT_EQ(peek.last, 0u);
        EXPECT_EQ(peek.remove, PM_REMOVE);
    }
}

TEST_F(main_loop, ends_on_wm_quit_and_returns_its_wparam_after_giving_everything_back)
{
    fake::current().on_empty_queue = [] {
        fake::current().on_empty_queue = nullptr;
        fake::post(WM_QUIT, 3);
    };
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 3);
    EXPECT_TRUE(fake::current().dispatched.empty());
    EXPECT_TRUE(fake::called("DestroyWindow(window)"));
}

TEST_F(main_loop, escape_during_an_initialisation_ends_the_demo_at_the_next_pass)
{
    shell_test::scripts[0].draw_results = {1};
    // Escape arrives while part 3 loads: after its clock restart the loop sees it.
    part_table[1].init = [] {
        fake::current().calls.push_back("init 1");
        fake::post(WM_KEYDOWN, VK_ESCAPE);
        return 1;
    };
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(demo_state, 3);
    const std::vector<std::string> all = calls();
    const std::vector<std::string> after_init(all.begin() + fake::call_index("init 1"), all.end());
    std::vector<std::string> seen;
    for (const std::string& call : after_init)
        for (const char* kind : {"init", "draw", "timeGetTime", "DispatchMessageA", "PostQuitMessage"})
            if (call.rfind(kind, 0) == 0)
                seen.push_back(call);
    // Part 3's clock starts, then the Escape is handled; part 3 never draws.
    EXPECT_EQ(seen, (std::vector<std::string>{"init 1", "timeGetTime", "DispatchMessageA(256, 27)",
                                              "PostQuitMessage(0)"}));
    EXPECT_TRUE(fake::called("DestroyWindow(window)"));
}
