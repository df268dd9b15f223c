// quiradel-bench: measures the demo on the headless backend and prints one
// table (and writes the figures as JSON). Run it from anywhere; it finds the
// demo's files and quiradel-capture beside itself. With --probe it is one
// measured demo run instead, which the bench starts as its own child.
#include "bench/bench_plan.h"
#include "bench/demo_probe.h"
#include "bench/report.h"
#include "platform/heap_reuse.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// Plays one of two roles, chosen by the first argument. With --probe in that place it hands the
// rest of the command line to a single demo run; otherwise it reads the bench's options into one
// struct, lets run_bench fill a second one with results, and passes both to the table and then to
// the JSON writer. In the bench role the exit status is 0 once the figures are written or after
// --help, 1 when the JSON cannot be written, and 2 for a command line it does not accept.
constexpr const char* usage =
    "usage: quiradel-bench [--rounds N] [--json FILE] [--no-capture] [--no-capture-stages]\n"
    "                      [--stages NAME (only the stage runs whose name holds it, e.g. 1440x1080.all)]\n"
    "                      [--no-profile] [--no-two-threads] [--no-frame-check] [--no-av] [--av-rounds N]\n"
    "                      [--av-sound-delay MS (0: no round with the music started late on purpose)]\n"
    "                      [--against DIR [--against-name NAME]]\n"
    "Measures the demo on the headless backend (Mesa llvmpipe): loads, start-up,\n"
    "frames at 1024x768 and 640x480 with all cores and with LP_NUM_THREADS=2,\n"
    "the capture's speed and peak memory; and the live demo's picture against\n"
    "its sound through PulseAudio under Xvfb. With --against, the programs of\n"
    "another build in DIR are measured in the same rounds, and their frames\n"
    "compared with this build's. Prints a table, writes JSON (default results.json).\n";

std::string own_directory()
{
    // readlink adds no terminating zero, so the buffer starts zeroed and its last byte is held
    // back from the call; without that the string below could run past the path.
    char path[PATH_MAX] = {};
    if (readlink("/proc/self/exe", path, sizeof path - 1) <= 0)
        return ".";
    std::string text = path;
    return text.substr(0, text.find_last_of('/'));
}

// Expects --probe, width and height in argv[1] to argv[3], as run_profile passes "--probe 1024
// 768", and flags from argv[4] on. Too few arguments give status 2; a flag it does not know is
// skipped.
int run_probe_from(int argc, char** argv)
{
    probe_options options;
    if (argc < 4)
        return 2;
    options.width = std::atoi(argv[2]);
    options.height = std::atoi(argv[3]);
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--loads-only") == 0) {
            options.frames = false;
        } else if (std::strcmp(argv[i], "--cold") == 0) {
            options.cold = true;
        } else if (std::strcmp(argv[i], "--pauses") == 0 && i + 2 < argc) {
            // Takes two values, hence the i + 2 test: "--pauses 500 200" sets 500 ms for the
            // dialog and 200 ms for the parts, and moves i past both.
            options.dialog_pause_ms = std::atoi(argv[++i]);
            options.part_pause_ms = std::atoi(argv[++i]);
        }
    }
    run_probe(options);
}

} // namespace

int main(int argc, char** argv)
{
    // The probe is the demo, with the demo's own start.
    if (argc > 1 && std::strcmp(argv[1], "--probe") == 0) {
        keep_freed_memory_for_reuse();
        return run_probe_from(argc, argv);
    }

    bench_options options;
    options.run_dir = own_directory();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) {
            options.rounds = std::atoi(argv[++i]);
        } else if (a == "--json" && i + 1 < argc) {
            options.json_path = argv[++i];
        } else if (a == "--no-capture") {
            options.capture = false;
        } else if (a == "--no-capture-stages") {
            options.capture_stages = false;
        } else if (a == "--stages" && i + 1 < argc) {
            options.stages_matching = argv[++i];
        } else if (a == "--no-profile") {
            options.profile = false;
        } else if (a == "--no-two-threads") {
            options.two_threads = false;
        } else if (a == "--no-frame-check") {
            options.frame_check = false;
        } else if (a == "--no-av") {
            options.av = false;
        } else if (a == "--av-rounds" && i + 1 < argc) {
            options.av_rounds = std::atoi(argv[++i]);
        } else if (a == "--av-sound-delay" && i + 1 < argc) {
            options.av_sound_delay_ms = std::atoi(argv[++i]);
        } else if (a == "--against" && i + 1 < argc) {
            options.against_dir = argv[++i];
        } else if (a == "--against-name" && i + 1 < argc) {
            options.against_name = argv[++i];
        } else {
            // An option that lacks its value also ends here, because its i + 1 test fails and no
            // later branch matches it.
            std::fputs(usage, a == "--help" ? stdout : stderr);
            return a == "--help" ? 0 : 2;
        }
    }
    // Zero passes: --av-sound-delay 0 is how the usage text says to leave out the delayed round.
    if (options.rounds < 0 || options.av_rounds < 0 || options.av_sound_delay_ms < 0) {
        std::fputs(usage, stderr);
        return 2;
    }
    bench_results results;
    run_bench(options, &results);
    // Printed before the JSON is written, so a path that cannot be written still leaves the
    // figures on the terminal.
    print_table(options, results);
    if (!write_json(options, results, options.json_path)) {
        std::fprintf(stderr, "quiradel-bench: cannot write %s\n", options.json_path.c_str());
        return 1;
    }
    std::printf("\nfigures written to %s\n", options.json_path.c_str());
    return 0;
}
