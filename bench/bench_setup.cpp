/*
 * Turns the options into the lists the measuring loops walk: the builds, this one first, and the
 * frame configurations.
 */
#include "bench/bench_setup.h"

std::vector<build_under_test> builds_under_test(const bench_options& options)
{
    std::vector<build_under_test> builds = {{"", options.run_dir}};
    if (!options.against_dir.empty())
        builds.push_back({previous_prefix, options.against_dir});
    return builds;
}

std::vector<frame_config> frame_configs(const bench_options& options)
{
    // Zero threads leaves LP_NUM_THREADS unset, so llvmpipe picks its own count.
    std::vector<frame_config> configs = {{"all.1024x768", 0, 1024, 768},
                                         {"all.640x480", 0, 640, 480}};
    if (options.two_threads) {
        configs.push_back({"two.1024x768", 2, 1024, 768});
        configs.push_back({"two.640x480", 2, 640, 480});
    }
    return configs;
}
