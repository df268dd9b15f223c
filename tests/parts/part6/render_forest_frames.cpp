// Renders frames of the forest and sea to look at:
//   render_forest_frames <picture dir> <output dir> <width> <height> <ms>...
// The opening and the pyramid scene are initialised and drawn once first, for
// the state they leave; then the scene runs at 60 frames a second of the
// headless clock and the first frame drawn at or after each time (ascending)
// goes to <output dir>/part6_<ms>.png.
#include "framework/korvane.h"
#include "parts/parts.h"
#include "tests/parts/part1/frame_shot.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s <picture dir> <output dir> <width> <height> <ms>...\n",
                     argv[0]);
        return 2;
    }
    const std::string output = argv[2];
    if (!fixture::open_frame_tool(std::atoi(argv[3]), std::atoi(argv[4])))
        return 1;
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    part1_init();
    framework->reset_timer();
    part1_draw();
    part3_init();
    framework->reset_timer();
    part3_draw();
    if (!part6_init()) {
        std::fprintf(stderr, "part 6 did not initialise\n");
        return 1;
    }
    framework->reset_timer();
    for (int i = 5; i < argc; ++i) {
        const int wanted = std::atoi(argv[i]);
        while (framework->elapsed < wanted)
            part6_draw();
        part6_draw();
        const std::string path = output + "/part6_" + argv[i] + ".png";
        if (!fixture::write_frame_png(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
