#include "bench/capture_stages.h"

#include "bench/child_run.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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
    exec cat > "${QUIRADEL_BENCH_FRAMES:-$QUIRADEL_BENCH_ALONE/frames.yuv}"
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

double seconds_now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The frames ffmpeg has encoded so far, from the last "frame=" of its
// -progress file; -1 before its first report.
long encoded_frames(const std::string& progress)
{
    const std::string text = read_all(progress);
    const auto at = text.rfind("frame=");
    return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + 6, nullptr, 10);
}

// Frames encoded against the time they were seen, while ffmpeg runs.
struct encoder_watch {
    std::vector<std::pair<double, long>> seen;
    std::atomic<bool> done{false};
};

void watch_encoder(const std::string& progress, encoder_watch* watch)
{
    while (!watch->done) {
        const long frames = encoded_frames(progress);
        if (frames >= 0 && (watch->seen.empty() || frames != watch->seen.back().second))
            watch->seen.emplace_back(seconds_now(), frames);
        usleep(5000);
    }
}

// The encoder's rate (x real time) between two moments, from the reports seen
// after the first and before the second.
double encoder_rate(const encoder_watch& watch, double from, double to)
{
    const std::pair<double, long>* first = nullptr;
    const std::pair<double, long>* last = nullptr;
    for (const auto& seen : watch.seen) {
        if (seen.first >= from && !first)
            first = &seen;
        if (seen.first <= to)
            last = &seen;
    }
    if (!first || !last || last->first - first->first < 0.5)
        return 0;
    return static_cast<double>(last->second - first->second) / fps / (last->first - first->first);
}

// The two stages at once and uncoupled, on the same cores: the rendering
// alone once more (its frames thrown away) while ffmpeg encodes the frames
// over and over beside it, read no faster than the rendering alone made them.
// Neither waits for the other, but they share the cores, the caches and the
// memory, as in a capture: the slower of the two is the rate they allow
// together.
bool measure_side_by_side(const std::string& programs, const std::string& run_dir, const stage_config& config,
                          int cores, const std::string& scratch, double render_alone_rate,
                          std::vector<std::string> encoder,
                          const std::map<std::string, std::string>& render_environment,
                          std::map<std::string, double>* figures, std::string* why)
{
    const std::string progress = scratch + "/progress.txt";
    const std::string video = scratch + "/side.mp4";
    const auto input = std::find(encoder.begin(), encoder.end(), scratch + "/frames.yuv");
    if (input == encoder.end() || input == encoder.begin()) {
        *why = "the encoder's command has no frames to loop";
        return false;
    }
    // Input options go before the input's -i.
    encoder.insert(input - 1, {"-readrate", std::to_string(render_alone_rate), "-stream_loop", "-1"});
    encoder.insert(encoder.end() - 1, {"-progress", progress, "-stats_period", "0.05"});
    encoder.back() = video;
    std::atomic<bool> stop_encoder{false};
    std::atomic<bool> encoder_ended{false};
    std::thread encoding([&] {
        run_child(encoder, {}, run_dir, scratch + "/side.log", &stop_encoder);
        encoder_ended = true;
    });
    encoder_watch watch;
    std::thread watching(watch_encoder, progress, &watch);
    // The rendering starts once the encoder reports its first frames.
    const double deadline = seconds_now() + 30;
    while (encoded_frames(progress) <= 0 && seconds_now() < deadline && !encoder_ended)
        usleep(5000);
    std::fprintf(stderr, "quiradel-bench: capture stages, %s, the rendering and the encoder side by side\n",
                 config.arguments);
    capture_run render;
    const double from = seconds_now();
    const bool rendered = encoded_frames(progress) > 0 && !encoder_ended &&
                          capture(programs, run_dir, config, cores, scratch, render_environment, &render, why);
    const double to = seconds_now();
    const bool encoder_ended_early = encoder_ended;
    stop_encoder = true;
    encoding.join();
    watch.done = true;
    watching.join();
    for (const std::string& file : {progress, video, scratch + "/side.log"})
        std::remove(file.c_str());
    // An encoder that ended before it was stopped did not run beside all of it.
    const double encode_rate = encoder_ended_early ? 0 : encoder_rate(watch, from, to);
    if (!rendered || encode_rate <= 0) {
        if (why->empty())
            *why = "the encoder beside the rendering reported no frames";
        return false;
    }
    const double render_rate = render.frames / fps / render.seconds;
    const double limit = std::min(render_rate, encode_rate);
    (*figures)["side_render_ratio"] = render_rate;
    (*figures)["side_encode_ratio"] = encode_rate;
    (*figures)["side_limit_ratio"] = limit;
    (*figures)["of_side_limit"] = (*figures)["ratio"] / limit;
    return true;
}

// The rendering with the encoder left out, then ffmpeg alone on its frames
// with the arguments the capture gave it, on the same cores; then both at once.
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
    std::map<std::string, std::string> render_environment = {
        {"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")}, {"QUIRADEL_BENCH_ALONE", scratch},
        {"QUIRADEL_BENCH_FFMPEG", real_ffmpeg()}};
    const bool rendered = capture(programs, run_dir, config, cores, scratch, render_environment, &render, why);
    const double render_rate = rendered ? render.frames / fps / render.seconds : 0;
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
    std::string side_why;
    render_environment["QUIRADEL_BENCH_FRAMES"] = "/dev/null";
    if (encoded && !measure_side_by_side(programs, run_dir, config, cores, scratch, render_rate, command,
                                         render_environment, figures, &side_why))
        std::fprintf(stderr, "quiradel-bench: capture stages, %s side by side: %s\n", config.arguments,
                     side_why.c_str());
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
    // What no capture can pass: the rendering with no encoder at all.
    (*figures)["render_alone_of_limit"] = render_rate / limit;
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
