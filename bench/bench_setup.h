// What a benchmark run is asked for and what it keeps: the options, the
// builds it measures side by side, the frame configurations and the figures
// of every round. Shared by the plan and the measurements it runs, which
// thereby depend on this and not on one another.
#pragma once

#include <map>
#include <string>
#include <vector>

struct bench_options {
    int rounds = 3;
    std::string json_path = "results.json";
    std::string run_dir;        // the demo's files, quiradel-capture among them
    // Another build's programs (its quiradel-bench, quiradel-capture and
    // quiradel-av-probe, made from this bench's sources), measured in the
    // same rounds on this run directory's files; empty for none.
    std::string against_dir;
    std::string against_name;   // what it was built from, for the table
    bool capture = true;
    bool capture_stages = true;   // short captures, each stage's CPU
    std::string stages_matching;  // only the stage runs whose name holds this
    bool profile = true;
    bool two_threads = true;
    bool frame_check = true;    // the frames of both builds compared
    bool av = true;             // the A/V offset through a sound server
    int av_rounds = 3;
    // One more round of this build with the music started this much late on
    // purpose: the observed figures must move by as much. 0: none.
    int av_sound_delay_ms = 100;
};

// One build under test: where its programs are, and the prefix of its
// figures ("" for this build, "previous." for the other).
struct build_under_test {
    std::string prefix;
    std::string programs;   // the directory of its binaries
};
std::vector<build_under_test> builds_under_test(const bench_options& options);
constexpr const char* previous_prefix = "previous.";

struct bench_results {
    // "config.figure" -> one value per round, e.g. "all.1024x768.part3.p99".
    std::map<std::string, std::vector<double>> series;
    std::map<std::string, std::string> notes;   // renderer, cores, failures
    // "config.part" -> every frame's time, one list per round. The demo runs
    // on an exact clock, so frame n draws the same picture in every round,
    // and its best time over the rounds is its time without the neighbours'
    // interference.
    std::map<std::string, std::vector<std::vector<double>>> frame_series;
};

// Every frame configuration: LP_NUM_THREADS (0 = llvmpipe's default, one per
// core) and the size.
struct frame_config {
    std::string name;
    int threads;
    int width;
    int height;
};
std::vector<frame_config> frame_configs(const bench_options& options);
