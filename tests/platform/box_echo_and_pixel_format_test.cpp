// What every backend's MessageBoxA writes on stderr (the words, then the
// failure's cause once), and the one pixel format's choosing rule, as the
// shared port layer keeps them.
#include "platform/common/failure_cause.h"
#include "platform/common/pixel_format.h"
#include "platform/wgl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Runs the call with stderr sent to a file in a scratch folder of its own;
// what it wrote.
template <typename Call>
std::string stderr_of(Call call)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/quiradel-echo-XXXXXX";
    if (!mkdtemp(dir.data()))
        return "no scratch folder";
    const std::string file = dir + "/stderr";
    std::fflush(stderr);
    const int saved = dup(2);
    const int to = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(to, 2);
    close(to);
    call();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(file.c_str());
    rmdir(dir.c_str());
    return text.str();
}

TEST(box_echo, writes_the_words_then_the_cause_once)
{
    note_failure_cause("quiradel: no sound driver: pulse refused");
    EXPECT_EQ(stderr_of([] { echo_message_box("ERROR", "Error initializing output device."); }),
              "ERROR: Error initializing output device.\nquiradel: no sound driver: pulse refused\n");
    // The cause went with the first box.
    EXPECT_EQ(stderr_of([] { echo_message_box("ERROR!", "not final ;)"); }), "ERROR!: not final ;)\n");
}

TEST(box_echo, writes_only_the_cause_where_a_watcher_has_the_words)
{
    note_failure_cause("quiradel: data/flare.png: not a PNG");
    EXPECT_EQ(stderr_of([] { echo_message_box("ERROR!", "can't load some texture", false); }),
              "quiradel: data/flare.png: not a PNG\n");
    EXPECT_EQ(stderr_of([] { echo_message_box(nullptr, nullptr, false); }), "");
}

TEST(box_echo, takes_a_missing_caption_or_text_as_empty)
{
    EXPECT_EQ(stderr_of([] { echo_message_box(nullptr, "text"); }), ": text\n");
    EXPECT_EQ(stderr_of([] { echo_message_box("caption", nullptr); }), "caption: \n");
}

TEST(pixel_format, is_the_one_format_for_an_rgba_opengl_window_request_only)
{
    int any = 0;
    HDC dc = reinterpret_cast<HDC>(&any);   // any handle: the rule does not look inside
    const DWORD window_gl = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    struct request {
        const char* name;
        DWORD flags;
        BYTE type;
        int chosen;
    };
    const request requests[] = {
        {"the demo's", window_gl | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, the_pixel_format},
        {"single buffered", window_gl, PFD_TYPE_RGBA, the_pixel_format},
        {"no OpenGL", PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 0},
        {"not to a window", PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 0},
        {"colour index", window_gl | PFD_DOUBLEBUFFER, 1, 0},   // PFD_TYPE_COLORINDEX
    };
    for (const request& r : requests) {
        PIXELFORMATDESCRIPTOR d{};
        d.nSize = sizeof d;
        d.nVersion = 1;
        d.dwFlags = r.flags;
        d.iPixelType = r.type;
        d.cColorBits = 16;
        d.cDepthBits = 16;
        EXPECT_EQ(ChoosePixelFormat(dc, &d), r.chosen) << r.name;
        EXPECT_EQ(ChoosePixelFormat(nullptr, &d), 0) << r.name << ", no device context";
    }
    EXPECT_EQ(ChoosePixelFormat(dc, nullptr), 0);
}

} // namespace
