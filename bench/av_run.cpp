// The probe runs on a thread of the bench's (run_child waits for it), the
// screen watch on another (av_screen.h), while this one watches the X
// server's windows: a window is found by its title in
// xwininfo's tree (xdotool misses some SDL titles), given the focus and sent
// Enter, until the demo's own window is up. Then, while the demo plays, it
// asks the server once a second how much of the demo's sound it holds.
// The sound path's latency estimated so is that and SDL's device buffer;
// it is kept beside the observed figures, which need no such estimate: the
// recording's fragments are dated by the server's own clock, and each
// part's first frame is dated by its marker on the screen.
// Dependencies: Xvfb, xwininfo and xdotool, PulseAudio and pactl (av_servers.h).
#include "bench/av_run.h"

#include "bench/av_screen.h"
#include "bench/child_run.h"
#include "bench/clock_ms.h"
#include "platform/native/sound_file.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace {

constexpr const char* dialog_title = "q u i r a d e l b y v e k";
constexpr const char* question_title = "Qosa GL";
constexpr const char* demo_title = "tolomiro::korvane";
constexpr const char* part_names[4] = {"part1", "part3", "part6", "part7"};

// The live backend's SDL device buffer (frames at 44100 Hz): the music
// handed over waits up to one of them for the next callback. SDL gives no
// way to ask an open device for it.
constexpr double sdl_buffer_frames = 1024;

std::string command_output(const std::string& command)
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

// The id of the window with that title, or "".
std::string find_window(const std::string& display, const char* title)
{
    const std::string tree = command_output("DISPLAY=" + display + " xwininfo -root -tree 2>/dev/null");
    const std::string wanted = std::string("\"") + title + "\":";
    const auto at = tree.find(wanted);
    if (at == std::string::npos)
        return "";
    const auto line = tree.rfind('\n', at);
    const auto from = tree.find_first_not_of(' ', line == std::string::npos ? 0 : line + 1);
    return tree.substr(from, tree.find(' ', from) - from);
}

// What the server says of the demo's stream: the sound it holds (its buffer
// and the sink's own latency), in ms; 0 when there is no stream.
double server_latency_ms(const std::string& server)
{
    const std::string list = command_output("PULSE_SERVER=" + server + " pactl list sink-inputs 2>/dev/null");
    double usec = 0;
    for (const char* field : {"Buffer Latency: ", "Sink Latency: "}) {
        const auto at = list.find(field);
        if (at == std::string::npos)
            return 0;
        usec += std::strtod(list.c_str() + at + std::strlen(field), nullptr);
    }
    return usec / 1000.0;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void press_enter(const std::string& display, const std::string& window)
{
    command_output("DISPLAY=" + display + " xdotool windowfocus --sync " + window +
                   " key Return 2>/dev/null");
}

// Enter on the dialog and on the question, until the demo's window is up or
// the probe is over; false if the window never came.
bool enter_demo(const std::string& display, const std::atomic<bool>& over)
{
    const std::int64_t deadline = monotonic_ns() + 60'000'000'000;
    while (!over && monotonic_ns() < deadline) {
        if (!find_window(display, demo_title).empty())
            return true;
        for (const char* title : {dialog_title, question_title}) {
            const std::string window = find_window(display, title);
            if (!window.empty()) {
                press_enter(display, window);
                usleep(500000);
            }
        }
        usleep(100000);
    }
    return false;
}

// The demo plays 124 s; a run far past that waits on something that will not come.
constexpr std::int64_t longest_run_ns = 300'000'000'000;

// The end of a log, for a message: the scratch folder goes with the servers.
std::string log_tail(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 400 ? all.substr(all.size() - 400) : all;
}

// The demo's window is at the screen's top left; its marker covers 16 x 16.
constexpr int watched_x = 4;
constexpr int watched_y = 4;

} // namespace

std::vector<std::int16_t> decoded_music(const std::string& run_dir)
{
    std::vector<std::int16_t> music;
    int error = 0;
    sound_file::source* source =
        sound_file::open(sound_file::kind::mpeg, (run_dir + "/quiradel.mp3").c_str(), 44100, &error);
    if (!source)
        return music;
    if (sound_file::rate(source) == recording_rate && sound_file::channels(source) == 2) {
        std::vector<std::int16_t> block(2 * 4096);
        for (int got; (got = sound_file::read(source, block.data(), 4096)) > 0;)
            music.insert(music.end(), block.begin(), block.begin() + 2 * got);
    }
    sound_file::close(source);
    return music;
}

std::map<std::string, double> run_av_round(const std::string& programs, const std::string& run_dir,
                                           const av_servers& servers, const std::vector<std::int16_t>& music,
                                           int sound_delay_ms, std::string* why)
{
    monitor_recording recording;
    if (!start_recording(servers.sound_server, servers.monitor, &recording)) {
        *why = recording.error;
        return {};
    }
    if (!wait_for_flow(&recording, 10000)) {
        stop_recording(&recording);
        *why = "the sink did not settle to play sound at once";
        return {};
    }
    screen_watch screen;
    if (!start_screen_watch(servers.screen_file, watched_x, watched_y, &screen, why)) {
        stop_recording(&recording);
        return {};
    }
    std::atomic<bool> over{false};
    std::atomic<bool> give_up{false};
    child_result run;
    std::map<std::string, std::string> environment = {{"DISPLAY", servers.display},
                                                      {"SDL_AUDIODRIVER", "pulseaudio"},
                                                      {"PULSE_SERVER", servers.sound_server}};
    if (sound_delay_ms > 0)
        environment["QUIRADEL_AV_SOUND_DELAY_MS"] = std::to_string(sound_delay_ms);
    std::thread probe([&] {
        run = run_child({programs + "/quiradel-av-probe"}, environment, run_dir, servers.dir + "/probe.log",
                        &give_up);
        over = true;
    });
    const std::int64_t started = monotonic_ns();
    if (!enter_demo(servers.display, over))
        give_up = true;
    // While it plays, what the server holds of its sound, once a second.
    std::vector<double> server_latency;
    while (!over) {
        if (monotonic_ns() - started > longest_run_ns)
            give_up = true;
        if (const double ms = server_latency_ms(servers.sound_server))
            server_latency.push_back(ms);
        for (int i = 0; i < 10 && !over; ++i)
            usleep(100000);
    }
    probe.join();
    stop_recording(&recording);
    stop_screen_watch(&screen);
    if (run.exit_status != 0) {
        *why = "the live demo failed (exit status " + std::to_string(run.exit_status) + "): " +
               log_tail(servers.dir + "/probe.log");
        return {};
    }
    const std::map<std::string, double> moments_read = parse_figures(run.output, nullptr);
    av_moments moments;
    const auto moment = [&](const std::string& name) {
        const auto found = moments_read.find(name);
        return found == moments_read.end() ? 0.0 : found->second;
    };
    moments.music_started_ns = moment("music_started_ns");
    for (int k = 0; k < 4; ++k) {
        moments.first_frame_ns[k] = moment(std::string(part_names[k]) + ".first_frame_ns");
        moments.shown_ns[k] = static_cast<double>(screen.seen_ns[k]);
        // Seen at most one look late, and painted this long after the swap.
        moments.shown_error_ms[k] = screen.longest_gap_ms + moment(std::string(part_names[k]) + ".marker_ms");
    }
    const av_offsets offsets = measure_offsets(music, recording, moments);
    if (!offsets.measured) {
        *why = offsets.error;
        return {};
    }
    std::map<std::string, double> figures;
    const double server_ms = median(server_latency);
    const double sdl_ms = sdl_buffer_frames * 1000.0 / recording_rate;
    figures["server_latency_ms"] = server_ms;
    figures["sdl_buffer_ms"] = sdl_ms;
    figures["latency_ms"] = server_ms + sdl_ms;
    figures["music_lost_ms"] = offsets.music_lost_ms;
    figures["screen_look_gap_ms"] = screen.longest_gap_ms;
    if (offsets.latency_observed) {
        figures["observed_latency_ms"] = offsets.observed_latency_ms;
        figures["observed_latency_error_ms"] = offsets.observed_latency_error_ms;
    }
    figures["timing_replies"] = static_cast<double>(recording.dates.size());
    for (int k = 0; k < 4; ++k) {
        figures[std::string(part_names[k]) + ".lag_ms"] = offsets.lag_ms[k];
        figures[std::string(part_names[k]) + ".offset_ms"] = offsets.lag_ms[k] - server_ms - sdl_ms;
        if (offsets.part_latency_observed[k])
            figures[std::string(part_names[k]) + ".observed_latency_ms"] = offsets.part_latency_ms[k];
        if (offsets.observed[k]) {
            figures[std::string(part_names[k]) + ".shown_after_heard_ms"] = offsets.shown_after_heard_ms[k];
            figures[std::string(part_names[k]) + ".observed_error_ms"] = offsets.observed_error_ms[k];
        }
        for (const char* figure : {".init_ms", ".first_draw_ms", ".overshoot_ms", ".marker_ms"})
            figures[part_names[k] + std::string(figure)] = moment(part_names[k] + std::string(figure));
    }
    return figures;
}
