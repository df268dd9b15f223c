// Whole captures through the tool, with stand-in parts whose frames carry their
// part, elapsed time and clock (standin_capture.cpp), over a marker MP3.
#include "tests/capture/tool_runner.h"
#include "tools/capture/capture_timing.h"
#include "tools/capture/child_process.h"
#include "tools/capture/frames_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t clock_start = 1000;   // the capture's first clock reading

struct part_span {
    int number;
    std::uint64_t first;   // first frame drawn
    std::uint64_t last;    // the frame that reports the part over
};

// The sequencer's rules on the virtual clock: a part is over on the first frame
// whose end_frame measures more than its length from the part's start, and the
// next part's clock starts with the frame after it.
std::vector<part_span> standin_spans(frame_rate rate)
{
    const int numbers[] = {1, 3, 6, 7};
    const std::uint64_t lengths[] = {60000, 24000, 20000, 20000};
    std::vector<part_span> spans;
    std::uint64_t start = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint64_t n = start;
        while (frame_ms(n, rate) - frame_ms(start, rate) <= lengths[i])
            ++n;
        spans.push_back({numbers[i], start, n});
        start = n + 1;
    }
    return spans;
}

// What the stand-in drew into frame n: its part, and the elapsed time it was
// drawn with (the time measured when the frame before it ended).
struct expected_frame {
    int part;
    std::uint32_t elapsed;
};

expected_frame expected(std::uint64_t n, frame_rate rate)
{
    for (const part_span& span : standin_spans(rate))
        if (n >= span.first && n <= span.last)
            return {span.number, n == span.first ? 0u
                                                 : static_cast<std::uint32_t>(
                                                       frame_ms(n - 1, rate) - frame_ms(span.first, rate))};
    return {0, 0};
}

class capture_tool : public marker_music_test {
protected:
    tool_run capture(const std::vector<std::string>& arguments,
                     const std::vector<std::pair<std::string, std::string>>& env = {})
    {
        return run_tool(STANDIN_CAPTURE, arguments, dir, env);
    }

    picture frame(const std::string& frames, std::uint64_t n)
    {
        picture p;
        EXPECT_TRUE(read_png(frame_file_name(dir + "/" + frames, n), &p)) << "frame " << n;
        return p;
    }
};

std::vector<std::string> frame_names(std::uint64_t first, std::uint64_t end)
{
    std::vector<std::string> names;
    for (std::uint64_t n = first; n < end; ++n)
        names.push_back(frame_file_name("", n).substr(1));
    return names;
}

TEST_F(capture_tool, a_stretch_holds_the_frames_its_rate_says)
{
    struct row {
        const char* fps;
        frame_rate rate;
        const char* from;
        const char* to;
        std::uint64_t first, end;
    };
    const row rows[] = {
        {"60", {60, 1}, "59.9", "60.2", 3594, 3612},
        {"24", {24, 1}, "10", "11", 240, 264},
        {"60000/1001", {60000, 1001}, "0", "1.001", 0, 60},
    };
    for (const row& r : rows) {
        const std::string out = std::string("frames_") + std::to_string(r.rate.num);
        const tool_run run = capture({"--size", "24x16", "--fps", r.fps, "--from", r.from, "--to",
                                      r.to, "--frames", out});
        ASSERT_EQ(run.status, 0) << run.errors;
        std::vector<std::string> names = files_in(dir + "/" + out);
        names.erase(std::remove(names.begin(), names.end(), "music.wav"), names.end());
        EXPECT_EQ(names, frame_names(r.first, r.end)) << r.fps;
        EXPECT_EQ(frames_between(static_cast<std::uint64_t>(std::stod(r.from) * 1000 + 0.5),
                                 static_cast<std::uint64_t>(std::stod(r.to) * 1000 + 0.5), r.rate),
                  r.end - r.first);
        // Each frame was drawn on the clock's reading for its index.
        for (std::uint64_t n = r.first; n < r.end; ++n) {
            const picture p = frame(out, n);
            EXPECT_EQ(pixel_value(p, 1, 0), clock_start + frame_ms(n, r.rate)) << "frame " << n;
        }
    }
}

TEST_F(capture_tool, the_frame_after_a_part_ends_shows_the_next_part)
{
    struct row {
        const char* fps;
        frame_rate rate;
        std::uint64_t last_of_part_1;   // the first frame whose clock is past 60000 ms
    };
    const row rows[] = {{"60", {60, 1}, 3601}, {"24", {24, 1}, 1441}};
    for (const row& r : rows) {
        ASSERT_EQ(standin_spans(r.rate)[0].last, r.last_of_part_1);
        EXPECT_LE(frame_ms(r.last_of_part_1 - 1, r.rate), 60000u);
        EXPECT_GT(frame_ms(r.last_of_part_1, r.rate), 60000u);
        const std::string out = std::string("boundary_") + r.fps;
        const tool_run run =
            capture({"--size", "24x16", "--fps", r.fps, "--from", "59.8", "--to", "60.3", "--frames", out});
        ASSERT_EQ(run.status, 0) << run.errors;
        const picture last = frame(out, r.last_of_part_1);
        const picture next = frame(out, r.last_of_part_1 + 1);
        EXPECT_EQ(pixel_value(last, 2, 0), 1u);
        EXPECT_EQ(pixel_value(next, 2, 0), 3u);
        EXPECT_EQ(pixel_value(next, 0, 0), 0u);   // part 3 starts at elapsed 0
        EXPECT_EQ(pixel_value(next, 10, 10), 0x00C800u);
        for (std::uint64_t n = r.last_of_part_1 - 5; n < r.last_of_part_1 + 5; ++n) {
            const picture p = frame(out, n);
            const expected_frame e = expected(n, r.rate);
            EXPECT_EQ(pixel_value(p, 2, 0), static_cast<std::uint32_t>(e.part)) << "frame " << n;
            EXPECT_EQ(pixel_value(p, 0, 0), e.elapsed) << "frame " << n;
        }
    }
}

TEST_F(capture_tool, the_same_stretch_twice_gives_the_same_frames)
{
    for (const char* out : {"first", "second"}) {
        const tool_run run = capture({"--size", "40x30", "--from", "83.9", "--to", "84.4", "--frames", out});
        ASSERT_EQ(run.status, 0) << run.errors;
    }
    expect_same_files(dir + "/first", dir + "/second", 31);   // 30 frames and the music
}

TEST_F(capture_tool, the_music_starts_under_part_one_s_first_frame)
{
    struct row {
        const char* fps;
        frame_rate rate;
        const char* from;
        std::uint64_t first_frame;
    };
    const row rows[] = {{"60", {60, 1}, "0", 0}, {"60", {60, 1}, "0.5", 30}, {"24", {24, 1}, "0.25", 6}};
    for (const row& r : rows) {
        const std::string out = std::string("music_") + r.from;
        const tool_run run = capture({"--size", "16x16", "--fps", r.fps, "--from", r.from, "--to",
                                      "2", "--frames", out});
        ASSERT_EQ(run.status, 0) << run.errors;
        std::vector<int> samples;
        int rate = 0;
        ASSERT_TRUE(read_wav(dir + "/" + out + "/music.wav", &samples, &rate));
        ASSERT_EQ(rate, 44100);
        // The WAV starts with the first frame written and lasts as long as the frames.
        const std::uint64_t first_ms = frame_ms(r.first_frame, r.rate);
        const std::uint64_t end_ms = frame_ms(first_frame_at(2000, r.rate), r.rate);
        EXPECT_EQ(samples.size(), (end_ms - first_ms) * 44100 / 1000);
        // The marker plays at its place in the music, counted from frame 0.
        const long onset = first_loud_sample(samples);
        const long wanted = static_cast<long>((marker_ms - first_ms) * 44100 / 1000);
        EXPECT_LE(std::labs(onset - wanted), 44) << "from " << r.from;   // within a millisecond
    }
}

TEST_F(capture_tool, the_video_carries_the_music_from_its_first_frame)
{
    if (!have_program("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed";
    const tool_run run = capture({"--size", "32x18", "--from", "0.5", "--to", "1.5", "-o", "clip.mp4"});
    ASSERT_EQ(run.status, 0) << run.errors;

    // Frames: 60, and the white flash of the stand-in (drawn from elapsed
    // 1000 ms on) in the frame after the one at 1000 ms, since each frame is
    // drawn with the time the frame before it ended at.
    const tool_run video = run_tool(find_program("ffmpeg"),
                                    {"-v", "error", "-i", "clip.mp4", "-f", "rawvideo", "-pix_fmt",
                                     "gray", "-y", "video.gray"},
                                    dir);
    ASSERT_EQ(video.status, 0) << video.errors;
    const std::string gray = file_bytes(dir + "/video.gray");
    ASSERT_EQ(gray.size(), 60u * 32 * 18);
    std::size_t first_white = 0;
    while (first_white < 60 && static_cast<std::uint8_t>(gray[first_white * 32 * 18 + 300]) < 200)
        ++first_white;
    EXPECT_EQ(first_white, 31u);   // frame 61 of the demo, 30 frames written before it

    // Sound: the marker at 1000 ms of the music, 500 ms into the video.
    const tool_run audio = run_tool(find_program("ffmpeg"),
                                    {"-v", "error", "-i", "clip.mp4", "-map", "0:a", "-ac", "1",
                                     "-ar", "44100", "-c:a", "pcm_s16le", "-y", "audio.wav"},
                                    dir);
    ASSERT_EQ(audio.status, 0) << audio.errors;
    std::vector<int> samples;
    int rate = 0;
    ASSERT_TRUE(read_wav(dir + "/audio.wav", &samples, &rate));
    EXPECT_LE(std::labs(first_loud_sample(samples) - 500 * 44100 / 1000), 44 * 3);   // AAC: within 3 ms
    EXPECT_NEAR(static_cast<double>(samples.size()), 44100.0, 44100 * 0.03);
}

TEST_F(capture_tool, the_whole_demo_ends_at_its_closing_message)
{
    const tool_run run = capture({"--size", "8x8", "--fps", "10", "--frames", "all"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const frame_rate rate{10, 1};
    const std::uint64_t last = standin_spans(rate).back().last;
    auto names = files_in(dir + "/all");
    ASSERT_EQ(names.back(), "music.wav");
    names.pop_back();
    EXPECT_EQ(names, frame_names(0, last + 1));
    EXPECT_EQ(pixel_value(frame("all", last), 2, 0), 7u);
    // The closing message is the demo's end, not an error of it.
    EXPECT_EQ(run.errors.find("ERROR"), std::string::npos) << run.errors;
    // Not a terminal: no bar, one line at the end.
    EXPECT_EQ(run.errors.find('\r'), std::string::npos);
    EXPECT_NE(run.errors.find("quiradel-capture: wrote " + std::to_string(last + 1) + " frames"),
              std::string::npos)
        << run.errors;
    // The music plays to its own end after the last frame: all of its 4 s.
    std::vector<int> samples;
    int sample_rate = 0;
    ASSERT_TRUE(read_wav(dir + "/all/music.wav", &samples, &sample_rate));
    EXPECT_EQ(samples.size(), 4u * 44100);
}

TEST_F(capture_tool, a_failing_part_stops_the_capture_but_keeps_its_frames)
{
    const tool_run run = capture({"--size", "8x8", "--fps", "10", "--from", "59", "--frames", "cut"},
                                 {{"STANDIN_FAIL_INIT", "3"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("the demo stopped with \"ERROR!: error init part 3\""), std::string::npos)
        << run.errors;
    auto names = files_in(dir + "/cut");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "music.wav");
    names.pop_back();
    EXPECT_EQ(names, frame_names(590, standin_spans({10, 1})[0].last + 1));
}

TEST_F(capture_tool, a_failing_part_keeps_the_video_up_to_it_whole_and_playable)
{
    if (!have_program("ffmpeg") || !have_program("ffprobe"))
        GTEST_SKIP() << "ffmpeg is not installed";
    // Part 3 fails to start at 60 s: the video keeps the frames up to it.
    const tool_run run = capture({"--size", "16x12", "--fps", "10", "-o", "cut.mkv"}, {{"STANDIN_FAIL_INIT", "3"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("the demo stopped with \"ERROR!: error init part 3\""), std::string::npos)
        << run.errors;
    const std::uint64_t frames = standin_spans({10, 1})[0].last + 1;
    EXPECT_NE(run.errors.find("stopped after " + std::to_string(frames) + " frames"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("to " + dir + "/cut.mkv"), std::string::npos) << run.errors;
    const auto spans = stream_spans(dir, "cut.mkv");
    ASSERT_EQ(spans.size(), 2u);
    // Matroska starts the picture after the sound encoder's delay (23 ms).
    EXPECT_NEAR(spans[1].end - spans[1].start, static_cast<double>(frames) / 10.0, 2e-3);
    EXPECT_NEAR(spans[0].end - spans[1].start, 4.0, 1024.0 / 44100.0) << "the marker music, to its end";
}

TEST_F(capture_tool, music_that_is_not_a_regular_file_is_refused_not_waited_on)
{
    // A FIFO would never end a read.
    std::filesystem::remove(dir + "/quiradel.mp3");
    ASSERT_EQ(mkfifo((dir + "/quiradel.mp3").c_str(), 0644), 0);
    const tool_run run = capture({"--size", "8x8", "--to", "1", "--frames", "none"});
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_NE(run.errors.find("nothing was written"), std::string::npos) << run.errors;
}

TEST_F(capture_tool, a_stretch_past_the_demo_s_end_is_refused_before_drawing)
{
    const tool_run run = capture({"--size", "8x8", "--fps", "10", "--from", "200", "--frames", "late"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("--from 200.000 is past the demo's end: its four parts end at 124 s"),
              std::string::npos)
        << run.errors;
    struct stat info {};
    EXPECT_NE(stat((dir + "/late").c_str(), &info), 0) << "the folder was made";
}

TEST_F(capture_tool, mistakes_are_told_before_anything_is_rendered)
{
    const std::string empty_path = dir + "/no_programs";
    mkdir(empty_path.c_str(), 0755);
    mkdir((dir + "/taken.mp4").c_str(), 0755);
    { std::ofstream(dir + "/plain_file") << "x"; }
    struct row {
        std::vector<std::string> arguments;
        std::vector<std::pair<std::string, std::string>> env;
        int status;
        const char* says;
    };
    const row rows[] = {
        {{"--fps", "0"}, {}, 2, "--fps wants"},
        {{"--size", "63x36"}, {}, 2, "even width and height"},
        {{"--wat"}, {}, 2, "unknown option '--wat'"},
        {{"-o", dir + "/missing/clip.mp4"}, {}, 1, "there is no directory"},
        {{"-o", "taken.mp4"}, {}, 1, "it is a directory"},
        {{"--frames", "plain_file"}, {}, 1, "it is a file, not a directory"},
        {{"--frames", "missing/deeper"}, {}, 1, "cannot make the directory missing/deeper"},
        {{"-o", "clip.mp4"}, {{"PATH", empty_path}}, 1, "install the Debian package ffmpeg"},
    };
    for (const row& r : rows) {
        const tool_run run = capture(r.arguments, r.env);
        EXPECT_EQ(run.status, r.status) << r.arguments[0] << " " << run.errors;
        EXPECT_NE(run.errors.find(r.says), std::string::npos) << run.errors;
        // Nothing of the demo ran: no message box was printed.
        EXPECT_EQ(run.errors.find("ERROR"), std::string::npos) << run.errors;
    }
}

TEST_F(capture_tool, an_ffmpeg_that_gives_up_stops_the_capture)
{
    // An ffmpeg that reads nothing and fails, first in PATH.
    const std::string bin = dir + "/bin";
    mkdir(bin.c_str(), 0755);
    {
        std::ofstream script(bin + "/ffmpeg");
        script << "#!/bin/sh\necho 'this ffmpeg gives up' >&2\nexit 3\n";
    }
    chmod((bin + "/ffmpeg").c_str(), 0755);
    const char* path = std::getenv("PATH");
    const tool_run run = capture({"--size", "16x16", "--to", "5", "-o", "clip.mp4"},
                                 {{"PATH", bin + ":" + (path ? path : "")}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("this ffmpeg gives up"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("quiradel-capture: ffmpeg"), std::string::npos) << run.errors;
}

TEST(capture_help, help_is_printed_and_nothing_runs)
{
    const std::string dir = scratch_dir();
    const tool_run run = run_tool(QUIRADEL_CAPTURE, {"--help"}, dir);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.errors.empty()) << run.errors;
}

} // namespace
