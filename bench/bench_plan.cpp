// The rounds: every frame configuration in its own process (llvmpipe reads
// LP_NUM_THREADS once, when it loads), then three load-only runs (two warm,
// one cold), then the capture; the profile runs once at the end. The order
// within a round is always the same, so that a busy spell of the shared
// machine lands on different figures in different rounds. With a previous
// build, each run of this build is followed by the same run of that one
// (preceded, in every other round), so that both see the same machine.
#include "bench/bench_plan.h"
#include "bench/fresh_memory.h"

#include "bench/av_run.h"
#include "bench/capture_probe.h"
#include "bench/capture_stages.h"
#include "bench/child_run.h"
#include "bench/frame_check.h"
#include "bench/perf_profile.h"
#include "bench/stats.h"
#include "bench/texture_size.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace {

// Path of this program, filled in by run_bench before the first probe; probe_arguments puts it
// first in each child's command line and run_profile is handed the same path.
std::string self;

// The pauses of a load-only run: the viewer answers the dialog after half a
// second (quick, for a person), and each part plays a second before the next
// loads, where the demo plays 20 to 60.
constexpr const char* dialog_pause_ms = "500";
constexpr const char* part_pause_ms = "1000";

// Appends, so a series grows by one value per successful run: config "all.1024x768" and figure
// "part3.p99" extend "all.1024x768.part3.p99". A failed run adds nothing and leaves no gap, so a
// position in the series is not always the round number.
void keep(bench_results* results, const std::string& config,
          const std::map<std::string, double>& figures)
{
    for (const auto& [name, value] : figures)
        results->series[config + "." + name].push_back(value);
}

void note_failure(bench_results* results, const std::string& what, const child_result& run)
{
    std::fprintf(stderr, "quiradel-bench: %s failed (exit status %d)\n", what.c_str(),
                 run.exit_status);
    // The key carries no round number, so a second failure of the same configuration replaces the
    // first one's status.
    results->notes["failed." + what] = std::to_string(run.exit_status);
}

std::map<std::string, std::string> thread_environment(int threads)
{
    // With an empty map the variable is left alone rather than cleared: the child inherits
    // whatever the bench itself was started with.
    if (threads <= 0)
        return {};
    return {{"LP_NUM_THREADS", std::to_string(threads)}};
}

std::vector<std::string> probe_arguments(const std::string& program, int width, int height,
                                         bool loads_only, bool cold)
{
    std::vector<std::string> args = {program, "--probe", std::to_string(width),
                                     std::to_string(height)};
    if (loads_only) {
        args.push_back("--loads-only");
        args.insert(args.end(), {"--pauses", dialog_pause_ms, part_pause_ms});
    }
    if (cold)
        args.push_back("--cold");
    return args;
}

bool probe(bench_results* results, const build_under_test& build, const std::string& run_name,
           const bench_options& options, int threads, int width, int height, bool loads_only,
           bool cold)
{
    const std::string config = build.prefix + run_name;
    const std::string program = build.prefix.empty() ? self : build.programs + "/quiradel-bench";
    std::fprintf(stderr, "quiradel-bench: %s\n", config.c_str());
    const child_result run =
        run_child(probe_arguments(program, width, height, loads_only, cold),
                  thread_environment(threads), options.run_dir, "/dev/null");
    std::map<std::string, std::string> text;
    const auto figures = parse_figures(run.output, &text);
    if (run.exit_status != 0 || figures.empty()) {
        note_failure(results, config, run);
        return false;
    }
    keep(results, config, figures);
    for (const auto& [name, values] : text) {
        const std::string tail = ".series";
        if (name.size() <= tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail))
            continue;
        std::vector<double> frames;
        std::istringstream in(values);
        for (double ms = 0; in >> ms;)
            frames.push_back(ms);
        results->frame_series[config + "." + name.substr(0, name.size() - tail.size())].push_back(
            std::move(frames));
    }
    if (text.count("renderer") && build.prefix.empty())
        results->notes["renderer"] = text["renderer"];
    return true;
}

// This build and the previous one, the previous first in every other round.
std::vector<build_under_test> in_turn(const bench_options& options, int round)
{
    std::vector<build_under_test> builds = builds_under_test(options);
    if (round % 2 == 1)
        std::reverse(builds.begin(), builds.end());
    return builds;
}

// The first line of a /proc file that starts with the key, after its colon.
std::string proc_line(const char* file, const char* key)
{
    FILE* in = std::fopen(file, "r");
    if (!in)
        return "?";
    char line[512];
    std::string found = "?";
    while (std::fgets(line, sizeof line, in)) {
        const std::string text = line;
        if (text.rfind(key, 0) != 0)
            continue;
        const auto colon = text.find(':');
        // Skips the colon and the blank after it; a line without a colon is kept whole.
        found = text.substr(colon == std::string::npos ? 0 : colon + 2);
        break;
    }
    std::fclose(in);
    while (!found.empty() && (found.back() == '\n' || found.back() == ' '))
        found.pop_back();
    return found;
}

// The last minute's load average of the machine, which others may share.
double load_average()
{
    return std::strtod(proc_line("/proc/loadavg", "").c_str(), nullptr);
}

// The live demo through a sound server, round after round, each build in turn.
void measure_av(const bench_options& options, bench_results* results)
{
    const std::vector<std::int16_t> music = decoded_music(options.run_dir);
    if (music.empty()) {
        results->notes["av"] = "not measured: no 44100 Hz stereo quiradel.mp3";
        return;
    }
    av_servers servers;
    std::string why;
    if (!start_av_servers(&servers, &why)) {
        std::fprintf(stderr, "quiradel-bench: no A/V offsets: %s\n", why.c_str());
        results->notes["av"] = "not measured: " + why;
        return;
    }
    for (int round = 0; round < options.av_rounds; ++round) {
        for (const build_under_test& build : in_turn(options, round)) {
            std::fprintf(stderr, "quiradel-bench: %sav, the live demo through PulseAudio, round %d of %d\n",
                         build.prefix.c_str(), round + 1, options.av_rounds);
            results->series["machine.av_load_average"].push_back(load_average());
            const auto figures = run_av_round(build.programs, options.run_dir, servers, music, 0, &why);
            if (figures.empty()) {
                std::fprintf(stderr, "quiradel-bench: %sav: %s\n", build.prefix.c_str(), why.c_str());
                results->notes["failed." + build.prefix + "av"] = why;
                continue;
            }
            keep(results, build.prefix + "av", figures);
        }
    }
    // The check of the method: this build once more, its music put off on purpose.
    if (options.av_sound_delay_ms > 0 && options.av_rounds > 0) {
        std::fprintf(stderr, "quiradel-bench: av, the music started %d ms late on purpose\n",
                     options.av_sound_delay_ms);
        const auto figures = run_av_round(options.run_dir, options.run_dir, servers, music,
                                          options.av_sound_delay_ms, &why);
        if (figures.empty())
            results->notes["failed.av_delayed"] = why;
        else
            keep(results, "av_delayed", figures);
        results->series["av_delayed.delay_ms"].push_back(options.av_sound_delay_ms);
    }
    stop_av_servers(&servers);
}

// Once each: the stages' CPU is a sum over hundreds of frames, steadier than
// a speed, and these captures are the longest runs of the bench.
void measure_capture_stages(const bench_options& options, bench_results* results)
{
    for (const stage_config& config : stage_configs)
        for (int cores : stage_cores) {
            if (cores > static_cast<int>(std::thread::hardware_concurrency()))
                continue;
            const std::string name = std::string(config.name) + "." + stage_cores_name(cores);
            if (name.find(options.stages_matching) == std::string::npos)
                continue;
            for (const build_under_test& build : builds_under_test(options)) {
                std::map<std::string, double> figures;
                std::string why;
                if (run_stage_probe(build.programs, options.run_dir, config, cores, &figures, &why))
                    keep(results, build.prefix + name, figures);
                else
                    results->notes["failed." + build.prefix + name] = why;
            }
        }
}

} // namespace

void run_bench(const bench_options& options, bench_results* results)
{
    // The probes are this same program; perf needs its real path.
    char path[PATH_MAX] = {};
    if (readlink("/proc/self/exe", path, sizeof path - 1) > 0)
        self = path;
    results->notes["cores"] = std::to_string(std::thread::hardware_concurrency());
    results->notes["cpu"] = proc_line("/proc/cpuinfo", "model name");
    // The machine may be shared: how busy it was as the bench began and ended.
    results->notes["load_at_start"] = proc_line("/proc/loadavg", "");
    if (!options.against_dir.empty())
        results->notes["previous_build"] = options.against_name.empty() ? options.against_dir
                                                                         : options.against_name;
    results->series["machine.texture_mib"].push_back(texture_mib(options.run_dir));
    for (int round = 0; round < options.rounds; ++round) {
        std::fprintf(stderr, "quiradel-bench: round %d of %d\n", round + 1, options.rounds);
        results->series["machine.load_average"].push_back(load_average());
        const std::vector<build_under_test> builds = in_turn(options, round);
        for (const frame_config& c : frame_configs(options))
            for (const build_under_test& build : builds)
                probe(results, build, c.name, options, c.threads, c.width, c.height, false, false);
        for (int warm = 0; warm < 2; ++warm)
            for (const build_under_test& build : builds)
                probe(results, build, "loads.warm", options, 0, 1024, 768, true, false);
        for (const build_under_test& build : builds)
            probe(results, build, "loads.cold", options, 0, 1024, 768, true, true);
        results->series["machine.fresh_memory_ms_per_mib"].push_back(fresh_memory_ms_per_mib());
        if (options.capture)
            for (const capture_config& config : capture_configs)
                for (const build_under_test& build : builds) {
                    capture_figures capture;
                    if (run_capture_probe(build.programs, options.run_dir, config, &capture,
                                          &results->notes))
                        keep(results, build.prefix + config.name, capture.figures);
                }
    }
    if (options.capture_stages)
        measure_capture_stages(options, results);
    if (options.frame_check)
        check_frames(options, results);
    if (options.av)
        measure_av(options, results);
    results->notes["load_at_end"] = proc_line("/proc/loadavg", "");
    // Frame by frame, the best time over the rounds.
    for (const auto& [name, rounds] : results->frame_series) {
        std::vector<double> best = rounds.front();
        for (const std::vector<double>& round : rounds) {
            best.resize(std::min(best.size(), round.size()));
            for (std::size_t i = 0; i < best.size(); ++i)
                best[i] = std::min(best[i], round[i]);
        }
        results->series[name + ".best.median"].push_back(quantile(best, 0.5));
        results->series[name + ".best.p99"].push_back(quantile(best, 0.99));
    }
    if (options.profile) {
        profile_figures profile;
        std::fprintf(stderr, "quiradel-bench: profile of all.1024x768 under perf\n");
        if (run_profile(self, options.run_dir, &profile, &results->notes))
            keep(results, "profile", profile.figures);
    }
}
