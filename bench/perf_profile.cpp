// The demo's own work is what runs on its main thread inside its own binary
// (the parts, the framework, the spline and the sparks, all linked in
// statically) and in libm, which only the demo calls there. Everything else on
// the main thread is the driver taking the calls (Mesa's GL front end, vertex
// processing and binning, the C library's copies for it); the llvmpipe
// threads are the rasterising. A cpu-clock sample stands for 1/F s of CPU.
#include "bench/perf_profile.h"

#include "bench/child_run.h"
#include "bench/perf_control.h"

#include <cstdio>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int sample_hz = 4000;
constexpr const char* main_thread = "quiradel-bench";

std::string run_text(const std::string& command)
{
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    pclose(pipe);
    return text;
}

bool is_own_binary(const std::string& dso)
{
    return dso == main_thread || dso.rfind("libm.so", 0) == 0;
}

} // namespace

bool run_profile(const std::string& self, const std::string& run_dir, profile_figures* out,
                 std::map<std::string, std::string>* notes)
{
    char scratch[] = "/tmp/quiradel-bench-perf-XXXXXX";
    if (!mkdtemp(scratch))
        return false;
    const std::string dir = scratch;
    const std::string control = dir + "/control";
    const std::string ack = dir + "/ack";
    const std::string data = dir + "/perf.data";
    mkfifo(control.c_str(), 0600);
    mkfifo(ack.c_str(), 0600);
    const child_result run = run_child(
        {"perf", "record", "-q", "-F", std::to_string(sample_hz), "-e", "cpu-clock", "-D", "-1",
         "--control", "fifo:" + control + "," + ack, "-o", data, "--", self, "--probe", "1024",
         "768"},
        {{perf_control_variable, control}, {perf_ack_variable, ack}}, run_dir, dir + "/perf.log");
    std::map<std::string, std::string> text;
    const auto probe = parse_figures(run.output, &text);
    const std::string report = run_text("perf report -i " + data +
                                        " --stdio -q -n --sort comm,dso 2>/dev/null");
    std::remove(data.c_str());
    std::remove(control.c_str());
    std::remove(ack.c_str());
    std::remove((dir + "/perf.log").c_str());
    rmdir(dir.c_str());

    double frames = 0;
    for (const char* part : {"part1", "part3", "part6", "part7"}) {
        const auto found = probe.find(std::string(part) + ".frames");
        frames += found == probe.end() ? 0 : found->second;
    }
    // Lines: "  12.34%  1234  comm  dso".
    double own = 0, driver = 0, raster = 0, other = 0;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string share, comm, dso;
        double samples = 0;
        if (!(fields >> share >> samples >> comm >> dso))
            continue;
        if (comm == main_thread)
            (is_own_binary(dso) ? own : driver) += samples;
        else if (comm.rfind("llvmpipe", 0) == 0)
            raster += samples;
        else
            other += samples;
    }
    if (run.exit_status != 0 || frames == 0 || own + driver + raster == 0) {
        std::fprintf(stderr, "quiradel-bench: the profile under perf failed (exit status %d)\n",
                     run.exit_status);
        (*notes)["failed.profile"] = std::to_string(run.exit_status);
        return false;
    }
    const double ms_per_sample = 1000.0 / sample_hz;
    out->figures["frames"] = frames;
    out->figures["own_ms_per_frame"] = own * ms_per_sample / frames;
    out->figures["driver_main_ms_per_frame"] = driver * ms_per_sample / frames;
    out->figures["raster_cpu_ms_per_frame"] = raster * ms_per_sample / frames;
    out->figures["other_ms_per_frame"] = other * ms_per_sample / frames;
    for (const auto& [name, value] : probe)
        out->figures["probe." + name] = value;
    return true;
}
