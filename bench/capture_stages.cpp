#include "bench/capture_stages.h"

#include "bench/child_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double fps = 60;
constexpr const char* seconds_captured = "10";

std::string read_all(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// From "wrote N frames, ... in T s (R.RRx real time)".
bool read_summary(const std::string& log, double* frames, double* seconds)
{
    const auto at = log.rfind("wrote ");
    if (at == std::string::npos)
        return false;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    *frames = std::strtod(line.c_str() + 6, nullptr);
    const auto in = line.rfind(" in ");
    if (in == std::string::npos)
        return false;
    *seconds = std::strtod(line.c_str() + in + 4, nullptr);
    return *frames > 0 && *seconds > 0;
}

bool starts_with(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// In place of ffmpeg, for the rendering alone: the frames land in a file and
// ffmpeg's arguments beside them; the encoder list still comes from ffmpeg.
// Every video it is asked for (the last argument) is an empty file, so that
// the capture finds one to name and, after --to, to cut the music to.
constexpr const char* fake_ffmpeg = R"(#!/bin/sh
for a; do [ "$a" = -encoders ] && exec "$QUIRADEL_BENCH_FFMPEG" "$@"; done
for last; do :; done
: > "$last"
for a; do
  if [ "$a" = pipe:0 ]; then
    printf '%s\n' "$@" > "$QUIRADEL_BENCH_ALONE/ffmpeg.args"
    exec cat > "$QUIRADEL_BENCH_ALONE/frames.yuv"
  fi
done
)";

// ffmpeg as PATH finds it, before the stand-in goes first.
std::string real_ffmpeg()
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/ffmpeg").c_str(), X_OK) == 0)
            return dir + "/ffmpeg";
    return "ffmpeg";
}

std::vector<std::string> pinned(int cores)
{
    if (cores <= 0)
        return {};
    return {"taskset", "--cpu-list", "0-" + std::to_string(cores - 1)};
}

struct capture_run {
    child_result run;
    double frames = 0;
    double seconds = 0;   // the tool's own writing time
};

bool capture(const std::string& programs, const std::string& run_dir, const stage_config& config, int cores,
             const std::string& scratch, const std::map<std::string, std::string>& environment,
             capture_run* out, std::string* why)
{
    const std::string video = scratch + "/capture.mp4";
    const std::string log = scratch + "/capture.log";
    std::vector<std::string> command = pinned(cores);
    command.insert(command.end(), {programs + "/quiradel-capture", "--fps", "60", "--to", seconds_captured,
                                   "-o", video});
    std::istringstream extra(config.arguments);
    for (std::string word; extra >> word;)
        command.push_back(word);
    out->run = run_child(command, environment, run_dir, log);
    const bool read = read_summary(read_all(log), &out->frames, &out->seconds);
    std::remove(video.c_str());
    std::remove(log.c_str());
    if (out->run.exit_status != 0 || !read) {
        *why = "the capture failed (exit status " + std::to_string(out->run.exit_status) + ")";
        return false;
    }
    return true;
}

// The CPU of the capture's own threads (not its children's), in ms.
double own_cpu_ms(const child_result& run)
{
    double ms = 0;
    for (const auto& [tid, t] : run.threads)
        if (!t.child)
            ms += t.cpu_ms;
    return ms;
}

// The rendering with the encoder left out, then ffmpeg alone on its frames
// with the arguments the capture gave it, on the same cores.
bool measure_alone(const std::string& programs, const std::string& run_dir, const stage_config& config, int cores,
                   const std::string& scratch, double used_cores, std::map<std::string, double>* figures,
                   std::string* why)
{
    const std::string bin = scratch + "/bin";
    mkdir(bin.c_str(), 0700);
    const std::string fake = bin + "/ffmpeg";
    std::ofstream(fake) << fake_ffmpeg;
    chmod(fake.c_str(), 0700);
    const char* path = std::getenv("PATH");
    capture_run render;
    std::fprintf(stderr, "quiradel-bench: capture stages, %s, the rendering alone\n", config.arguments);
    const bool rendered = capture(programs, run_dir, config, cores, scratch,
                                  {{"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")}, {"QUIRADEL_BENCH_ALONE", scratch},
                                   {"QUIRADEL_BENCH_FFMPEG", real_ffmpeg()}},
                                  &render, why);
    std::vector<std::string> command = pinned(cores);
    std::ifstream args(scratch + "/ffmpeg.args");
    for (std::string a; std::getline(args, a);)
        command.push_back(a);
    const std::string frames_file = scratch + "/frames.yuv";
    const std::string video = scratch + "/alone.mp4";
    bool encoded = false;
    child_result encode;
    if (rendered && command.size() > pinned(cores).size() + 1) {
        command[pinned(cores).size()] = "ffmpeg";
        std::replace(command.begin(), command.end(), std::string("pipe:0"), frames_file);
        command.back() = video;
        std::fprintf(stderr, "quiradel-bench: capture stages, %s, the encoder alone\n", config.arguments);
        encode = run_child(command, {}, run_dir, scratch + "/ffmpeg.log");
        encoded = encode.exit_status == 0;
        if (!encoded)
            *why = "ffmpeg alone failed (exit status " + std::to_string(encode.exit_status) + ")";
    } else if (rendered) {
        *why = "the rendering alone left no ffmpeg arguments";
    }
    for (const char* file : {"/ffmpeg.args", "/frames.yuv", "/alone.mp4", "/ffmpeg.log", "/bin/ffmpeg"})
        std::remove((scratch + file).c_str());
    rmdir(bin.c_str());
    if (!encoded)
        return false;
    const double frames = render.frames;
    const double render_ms = own_cpu_ms(render.run) / frames;
    double encode_ms = 0;
    for (const auto& [tid, t] : encode.threads)
        encode_ms += t.cpu_ms;
    encode_ms /= frames;
    const double render_rate = frames / fps / render.seconds;
    const double encode_rate = frames / fps / (encode.wall_ms / 1000);
    (*figures)["render_alone_ratio"] = render_rate;
    (*figures)["render_alone_cpu_ms"] = render_ms;
    (*figures)["encode_alone_ratio"] = encode_rate;
    (*figures)["encode_alone_cpu_ms"] = encode_ms;
    // Both stages' CPU, each measured alone, shared over the cores; and one
    // after the other, each at its own pace alone, which a machine too busy to
    // give either stage every core would still allow.
    const double limit = used_cores * 1000 / (render_ms + encode_ms) / fps;
    (*figures)["alone_limit_ratio"] = limit;
    (*figures)["of_alone_limit"] = (*figures)["ratio"] / limit;
    (*figures)["one_after_other_ratio"] = 1 / (1 / render_rate + 1 / encode_rate);
    return true;
}

} // namespace

std::string stage_cores_name(int cores)
{
    return cores > 0 ? std::to_string(cores) + "cores" : "all";
}

bool run_stage_probe(const std::string& programs, const std::string& run_dir, const stage_config& config,
                     int cores, std::map<std::string, double>* figures, std::string* why)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/quiradel-bench-stages-XXXXXX";
    if (!mkdtemp(scratch.data())) {
        *why = "no scratch folder";
        return false;
    }
    std::fprintf(stderr, "quiradel-bench: capture stages, %s on %s\n", config.arguments,
                 cores > 0 ? (std::to_string(cores) + " cores").c_str() : "every core");
    capture_run whole;
    if (!capture(programs, run_dir, config, cores, scratch, {}, &whole, why)) {
        rmdir(scratch.c_str());
        return false;
    }
    const double frames = whole.frames;
    const double seconds = whole.seconds;
    double render = 0;
    double convert = 0;
    double encode = 0;
    double other = 0;
    double busiest = 0;
    double busiest_ours = 0;
    double main_thread = 0;
    for (const auto& [tid, t] : whole.run.threads) {
        if (t.child) {
            encode += t.cpu_ms;
            continue;
        }
        // Every thread of the capture's own but llvmpipe's rasteriser.
        if (!starts_with(t.name, "llvmpipe"))
            busiest_ours = std::max(busiest_ours, t.cpu_ms);
        if (t.name == "main" || starts_with(t.name, "llvmpipe")) {
            render += t.cpu_ms;
            if (t.name == "main")
                main_thread = t.cpu_ms;
        } else if (starts_with(t.name, "capture-") || starts_with(t.name, "quiradel-captur")) {
            // The feeder and its row workers (unnamed, so under the program's
            // name, in builds before they were named).
            convert += t.cpu_ms;
            busiest = std::max(busiest, t.cpu_ms);
        } else {
            other += t.cpu_ms;
        }
    }
    const double used = cores > 0 ? cores : std::thread::hardware_concurrency();
    const double total = render + convert + encode + other;
    const double writing_ms = seconds * 1000;
    (*figures)["ratio"] = frames / fps / seconds;
    (*figures)["render_cpu_ms"] = render / frames;
    (*figures)["main_cpu_ms"] = main_thread / frames;
    (*figures)["convert_cpu_ms"] = convert / frames;
    (*figures)["encode_cpu_ms"] = encode / frames;
    (*figures)["other_cpu_ms"] = other / frames;
    (*figures)["busiest_share"] = busiest / writing_ms;
    (*figures)["busiest_ours_share"] = busiest_ours / writing_ms;
    (*figures)["main_share"] = main_thread / writing_ms;
    // The rate the CPU allows: every stage's time shared over the cores,
    // against real time; the capture's speed as a share of it.
    const double limit = used * 1000 / (total / frames) / fps;
    (*figures)["cpu_limit_ratio"] = limit;
    (*figures)["of_cpu_limit"] = frames / fps / seconds / limit;
    bool alone = false;
    for (const char* name : alone_configs)
        alone = alone || std::string(name) == config.name;
    std::string alone_why;
    if (alone && !measure_alone(programs, run_dir, config, cores, scratch, used, figures, &alone_why))
        std::fprintf(stderr, "quiradel-bench: capture stages, %s alone: %s\n", config.arguments, alone_why.c_str());
    rmdir(scratch.c_str());
    return true;
}
