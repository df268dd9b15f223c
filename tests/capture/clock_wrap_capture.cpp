// The real demo on the headless backend with the virtual clock started where
// the caller says, so that a test can put the 2^32 ms wrap of timeGetTime
// anywhere in the demo and compare what is drawn with a run that never wraps.
//   clock_wrap_capture CLOCK_START WIDTHxHEIGHT FPS OUT_DIR FIRST LAST [FIRST LAST ...]
// writes each frame whose index lies in one of the ranges (inclusive) as
// OUT_DIR/frame_N.rgba (raw RGBA, top row first), then ends the demo. Run it
// in the directory with the demo's files. Exit status 0 when every frame was
// written, 1 when the demo stopped before.
#include "platform/headless/headless_platform.h"
#include "platform/win32_window.h"
#include "shell/setup_dialog.h"
#include "shell/win_main.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
std::uint64_t last_wanted = 0;
std::string out_dir;
int width = 0;
int height = 0;
bool done = false;

bool wanted(std::uint64_t index)
{
    for (const auto& r : ranges)
        if (index >= r.first && index <= r.second)
            return true;
    return false;
}

void take_frame(const std::uint8_t* rgba, int w, int h, std::uint64_t index, DWORD)
{
    if (done)
        return;
    if (rgba && wanted(index)) {
        const std::string name = out_dir + "/frame_" + std::to_string(index) + ".rgba";
        std::FILE* file = std::fopen(name.c_str(), "wb");
        if (!file || std::fwrite(rgba, 4, static_cast<std::size_t>(w) * static_cast<std::size_t>(h), file) !=
                         static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
            std::fprintf(stderr, "clock_wrap_capture: cannot write %s\n", name.c_str());
            std::exit(1);
        }
        std::fclose(file);
    }
    if (index >= last_wanted) {
        done = true;
        PostQuitMessage(0);
    }
}

void answer_dialog(HWND dialog, DLGPROC procedure)
{
    setup_width = width;
    setup_height = height;
    if (setup_fullscreen == 1)
        procedure(dialog, WM_COMMAND, id_fullscreen, 0);
    procedure(dialog, WM_COMMAND, IDOK, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 7 || (argc - 5) % 2 != 0 ||
        std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: clock_wrap_capture CLOCK_START WxH FPS OUT_DIR FIRST LAST...\n");
        return 2;
    }
    headless::settings settings;
    settings.clock_start = static_cast<DWORD>(std::strtoul(argv[1], nullptr, 0));
    settings.width = width;
    settings.height = height;
    settings.fps_num = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    settings.fps_den = 1;
    out_dir = argv[4];
    std::uint64_t first_wanted = UINT64_MAX;
    for (int i = 5; i + 1 < argc; i += 2) {
        const std::uint64_t first = std::strtoull(argv[i], nullptr, 10);
        const std::uint64_t last = std::strtoull(argv[i + 1], nullptr, 10);
        ranges.emplace_back(first, last);
        first_wanted = first < first_wanted ? first : first_wanted;
        last_wanted = last > last_wanted ? last : last_wanted;
    }
    headless::configure(settings);
    headless::set_first_frame_read(first_wanted);
    headless::set_frame_sink(take_frame);
    headless::set_dialog_viewer(answer_dialog);
    headless::set_message_box_watch([](const char* caption, const char* text, UINT) {
        std::fprintf(stderr, "clock_wrap_capture: the demo said \"%s: %s\"\n", caption, text);
        return false;
    });
    headless::add_exit_handler([] { std::exit(done ? 0 : 1); });
    WinMain(nullptr, nullptr, nullptr, 0);
    headless::flush_frames();
    return done ? 0 : 1;
}
