#include "bench/capture_stages.h"

#include "bench/child_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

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
    const std::string video = scratch + "/capture.mp4";
    const std::string log = scratch + "/capture.log";
    std::vector<std::string> command;
    if (cores > 0)
        command = {"taskset", "--cpu-list", "0-" + std::to_string(cores - 1)};
    command.insert(command.end(), {programs + "/quiradel-capture", "--fps", "60", "--to", seconds_captured,
                                   "-o", video});
    std::istringstream extra(config.arguments);
    for (std::string word; extra >> word;)
        command.push_back(word);
    std::fprintf(stderr, "quiradel-bench: capture stages, %s on %s\n", config.arguments,
                 cores > 0 ? (std::to_string(cores) + " cores").c_str() : "every core");
    const child_result run = run_child(command, {}, run_dir, log);
    double frames = 0;
    double seconds = 0;
    const bool read = read_summary(read_all(log), &frames, &seconds);
    std::remove(video.c_str());
    std::remove(log.c_str());
    rmdir(scratch.c_str());
    if (run.exit_status != 0 || !read) {
        *why = "the capture failed (exit status " + std::to_string(run.exit_status) + ")";
        return false;
    }
    double render = 0;
    double convert = 0;
    double encode = 0;
    double other = 0;
    double busiest = 0;
    double main_thread = 0;
    for (const auto& [tid, t] : run.threads) {
        if (t.child) {
            encode += t.cpu_ms;
        } else if (t.name == "main" || starts_with(t.name, "llvmpipe")) {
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
    (*figures)["main_share"] = main_thread / writing_ms;
    // The rate the CPU allows: every stage's time shared over the cores,
    // against real time; the capture's speed as a share of it.
    const double limit = used * 1000 / (total / frames) / fps;
    (*figures)["cpu_limit_ratio"] = limit;
    (*figures)["of_cpu_limit"] = frames / fps / seconds / limit;
    return true;
}
