// Two speeds: the tool's own (frames over the time it spent making them, from
// its summary line) and the whole process's (demo time over wall time from
// exec to exit, which adds the start, ffmpeg's start and the muxing at the end).
#include "bench/capture_probe.h"

#include "bench/bench_setup.h"
#include "bench/child_run.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace {

// Must match the --fps value on the command line below, since process_ratio turns frames into demo
// seconds with it.
constexpr double fps = 60;

// A file that cannot be opened gives an empty string, which read_summary then rejects.
std::string read_all(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// From "wrote N frames, ... in T s (R.RRx real time)".
bool read_summary(const std::string& log, double* frames, double* seconds, double* ratio)
{
    const auto at = log.rfind("wrote ");
    if (at == std::string::npos)
        return false;
    // Without a newline after the summary, the count is still larger than what is left, so substr
    // runs to the end.
    const std::string line = log.substr(at, log.find('\n', at) - at);
    *frames = std::strtod(line.c_str() + 6, nullptr);
    // Searched from the right, so that an earlier " in " or bracket in the line is passed over;
    // strtod then stops at the first character that is no number, so "(2.50x real time)" gives
    // 2.5.
    const auto in = line.rfind(" in ");
    const auto open = line.rfind('(');
    if (in == std::string::npos || open == std::string::npos)
        return false;
    *seconds = std::strtod(line.c_str() + in + 4, nullptr);
    *ratio = std::strtod(line.c_str() + open + 1, nullptr);
    return *frames > 0;
}

} // namespace

bool run_capture_probe(const std::string& programs, const std::string& run_dir,
                       const capture_config& config, capture_figures* out,
                       std::map<std::string, std::string>* notes)
{
    // A writable array, because mkdtemp replaces the X's in place.
    char scratch[] = "/tmp/quiradel-bench-XXXXXX";
    if (!mkdtemp(scratch))
        return false;
    const std::string dir = scratch;
    const std::string video = dir + "/capture.mp4";
    const std::string log = dir + "/capture.log";
    std::vector<std::string> command = {programs + "/quiradel-capture", "--fps", "60", "-o", video};
    // Split at white space with no quoting: "--size 960x720 --supersample 2" becomes four
    // arguments, and an empty string adds none.
    std::istringstream extra(config.arguments);
    for (std::string word; extra >> word;)
        command.push_back(word);
    std::fprintf(stderr, "quiradel-bench: capture %s at 60 fps\n",
                 *config.arguments ? config.arguments : "at its default size");
    const child_result run = run_child(command, {}, run_dir, log);
    double frames = 0;
    double seconds = 0;
    double ratio = 0;
    // The log has to be read before it is removed, and rmdir takes only an empty directory, so
    // both files go first; this happens ahead of the check so that a failed capture is tidied up
    // too.
    const bool read = read_summary(read_all(log), &frames, &seconds, &ratio);
    std::remove(video.c_str());
    std::remove(log.c_str());
    rmdir(dir.c_str());
    // An exit status of 0 without a readable summary counts as a failure as well.
    if (run.exit_status != 0 || !read) {
        std::fprintf(stderr, "quiradel-bench: the capture failed (exit status %d)\n",
                     run.exit_status);
        (*notes)[std::string("failed.") + (programs == run_dir ? "" : previous_prefix) + config.name] =
            std::to_string(run.exit_status);
        return false;
    }
    out->figures["frames"] = frames;
    out->figures["tool_ratio"] = ratio;
    // For example, 3600 frames are 60 s of demo; in 40000 ms of wall time that is 60 / 40 = 1.5
    // times real time.
    out->figures["process_ratio"] = frames / fps / (run.wall_ms / 1000.0);
    out->figures["wall_s"] = run.wall_ms / 1000.0;
    out->figures["peak_rss_mib"] = run.peak_rss_mib;
    out->figures["encoder_peak_rss_mib"] = run.children_peak_rss_mib;
    return true;
}
