// All captures run at once, at 640 x 480 with two render threads each: the
// frames are exact whatever the speed, so only the time of the whole check
// depends on the machine.
#include "bench/frame_check.h"

#include "bench/child_run.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <stdlib.h>

namespace {

// Gives an empty string when the file is missing or unreadable, as md5sum then prints nothing on
// standard output; check_frames relies on that.
std::string md5_of(const std::string& file)
{
    std::string sum;
    FILE* pipe = popen(("md5sum '" + file + "' 2>/dev/null").c_str(), "r");
    if (!pipe)
        return sum;
    char text[64] = {};
    if (std::fscanf(pipe, "%32s", text) == 1)
        sum = text;
    pclose(pipe);
    return sum;
}

std::string frame_name(double seconds)
{
    char name[32];
    // Adding 0.5 rounds to the nearest frame at 60 a second: 30 s gives frame_001800.png, 118 s
    // gives frame_007080.png.
    std::snprintf(name, sizeof name, "frame_%06d.png", static_cast<int>(seconds * 60 + 0.5));
    return name;
}

std::string time_name(double seconds)
{
    char name[16];
    // %g drops trailing zeros, so 30.0 becomes 30 while 30.01 keeps its decimals.
    std::snprintf(name, sizeof name, "%g", seconds);
    return name;
}

} // namespace

void check_frames(const bench_options& options, bench_results* results)
{
    char scratch[] = "/tmp/quiradel-bench-frames-XXXXXX";
    if (!mkdtemp(scratch))
        return;
    const std::string dir = scratch;
    struct capture_job {
        std::string prefix;
        double seconds;
        std::string out;
        std::vector<std::string> command;
    };
    std::vector<capture_job> jobs;
    for (const build_under_test& build : builds_under_test(options)) {
        for (double seconds : checked_frame_times) {
            capture_job job;
            job.prefix = build.prefix;
            job.seconds = seconds;
            job.out = dir + "/" + (build.prefix.empty() ? "this" : "previous") + "-" + time_name(seconds);
            // The span of 0.01 s is shorter than one frame at 60 a second, about 0.0167 s.
            job.command = {build.programs + "/quiradel-capture", "--size", "640x480", "--from",
                           time_name(seconds), "--to", time_name(seconds + 0.01), "--frames",
                           job.out};
            jobs.push_back(job);
        }
    }
    std::fprintf(stderr, "quiradel-bench: frames at 30, 75, 100 and 118 s, every build\n");
    std::vector<std::thread> running;
    // The threads hold references into jobs, so the list must be complete before the first one
    // starts and stay untouched until they are joined.
    for (const capture_job& job : jobs)
        running.emplace_back([&options, &job] {
            // The result is dropped: a capture that left no picture shows up below as "missing".
            run_child(job.command, {{"LP_NUM_THREADS", "2"}}, options.run_dir, "/dev/null");
        });
    for (std::thread& t : running)
        t.join();
    int identical = 0;
    for (double seconds : checked_frame_times) {
        std::string sums[2];
        for (const capture_job& job : jobs) {
            // Comparing doubles exactly works here because both sides are copies from the same
            // table.
            if (job.seconds != seconds)
                continue;
            const std::string sum = md5_of(job.out + "/" + frame_name(seconds));
            results->notes["frame." + job.prefix + time_name(seconds)] = sum.empty() ? "missing" : sum;
            sums[job.prefix.empty() ? 0 : 1] = sum;
        }
        // Two missing pictures have equal, empty sums and must not count as identical.
        if (!sums[0].empty() && sums[0] == sums[1])
            ++identical;
    }
    if (!options.against_dir.empty())
        results->series["frames.identical"].push_back(identical);
    std::error_code ignored;
    // With an error code passed, a failed removal is stored there instead of thrown, and the
    // results stand.
    std::filesystem::remove_all(dir, ignored);
}
