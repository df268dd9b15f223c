// The real demo through quiradel-capture, in the run directory with the
// generated pictures and music; skipped where those are not built.
#include "tests/capture/tool_runner.h"
#include "tools/capture/frames_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <thread>

namespace {

std::string run_dir()
{
    const std::string tool = QUIRADEL_CAPTURE;
    return tool.substr(0, tool.find_last_of('/'));
}

class real_demo : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct stat info {};
        if (stat((run_dir() + "/quiradel.mp3").c_str(), &info) != 0 ||
            stat((run_dir() + "/data").c_str(), &info) != 0)
            GTEST_SKIP() << "the demo's files are not in " << run_dir();
        dir = scratch_dir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override
    {
        if (!dir.empty() && !std::getenv("KEEP_CAPTURE_TEST_DIR"))
            std::filesystem::remove_all(dir);
    }

    tool_run capture(const std::vector<std::string>& arguments)
    {
        return run_tool(QUIRADEL_CAPTURE, arguments, run_dir());
    }

    std::string dir;
};

// Mean difference of two frames, per channel, 0 to 255.
double difference(const picture& a, const picture& b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

TEST_F(real_demo, frames_before_from_cost_no_more_memory_than_frames_written)
{
    // Frames before --from are drawn and not read back; they must not pile up
    // in the driver's queue. 40 s of the opening skipped against the same
    // 40 s written: both have the pyramid scene's pictures read ahead by then.
    const tool_run early = capture({"--size", "64x48", "--to", "40.05", "--frames", dir + "/early"});
    ASSERT_EQ(early.status, 0) << early.errors;
    const tool_run late =
        capture({"--size", "64x48", "--from", "40", "--to", "40.05", "--frames", dir + "/late"});
    ASSERT_EQ(late.status, 0) << late.errors;
    EXPECT_LT(late.peak_kib, early.peak_kib + 24 * 1024)
        << "written from 0: " << early.peak_kib << " KiB, from 40 s: " << late.peak_kib << " KiB";
}

TEST_F(real_demo, the_same_stretch_of_the_finale_twice_gives_the_same_frames)
{
    // The sparks draw from rand() and the clock: both must come out the same.
    for (const char* out : {"/first", "/second"}) {
        const tool_run run = capture({"--size", "160x90", "--from", "106", "--to", "106.5", "--frames", dir + out});
        ASSERT_EQ(run.status, 0) << run.errors;
    }
    expect_same_files(dir + "/first", dir + "/second", 31);   // 30 frames and the music
}

TEST_F(real_demo, the_frame_after_the_opening_ends_shows_the_pyramid_scene)
{
    const tool_run run = capture({"--size", "160x90", "--from", "59.95", "--to", "60.1", "--frames", dir});
    ASSERT_EQ(run.status, 0) << run.errors;
    // Frame 3601 is the first past 60000 ms and the opening's last; its end
    // starts the pyramid scene, which draws frame 3602 on.
    picture before, last, first, after;
    ASSERT_TRUE(read_png(frame_file_name(dir, 3600), &before));
    ASSERT_TRUE(read_png(frame_file_name(dir, 3601), &last));
    ASSERT_TRUE(read_png(frame_file_name(dir, 3602), &first));
    ASSERT_TRUE(read_png(frame_file_name(dir, 3603), &after));
    const double within_opening = difference(before, last);
    const double across = difference(last, first);
    const double within_pyramid = difference(first, after);
    EXPECT_GT(across, 4.0 * within_opening + 2.0) << within_opening << " " << across;
    EXPECT_GT(across, 4.0 * within_pyramid + 2.0) << within_pyramid << " " << across;
}

TEST_F(real_demo, the_closing_box_stands_over_the_last_frame_while_the_music_plays_out)
{
    const tool_run run = capture({"--size", "320x240", "--fps", "10", "--from", "123.7", "--frames", dir});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors.find("ERROR"), std::string::npos) << run.errors;
    auto names = files_in(dir);
    ASSERT_EQ(names.back(), "music.wav");
    names.pop_back();
    std::vector<int> samples;
    int rate = 0;
    ASSERT_TRUE(read_wav(dir + "/music.wav", &samples, &rate));
    // The frames last as long as the music from the first one: to its end.
    const double music_s = static_cast<double>(samples.size()) / rate;
    EXPECT_NEAR(static_cast<double>(names.size()) * 0.1, music_s, 0.1 + 1e-9) << names.size() << " frames";

    // Every frame after the finale's last is the same picture: the box at the
    // middle over that last frame, in the classic colours.
    std::vector<picture> frames(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_TRUE(read_png(dir + "/" + names[i], &frames[i])) << names[i];
    std::size_t held = names.size() - 1;
    while (held > 0 && frames[held - 1].rgb == frames.back().rgb)
        --held;
    ASSERT_GT(held, 0u);
    // The parts end at 124 s; at 10 fps each part's end is seen up to a frame
    // late, and the next part starts a frame after that.
    const std::uint64_t first_held = std::stoull(names[held].substr(6));
    EXPECT_GE(first_held, 1241u);
    EXPECT_LE(first_held, 1250u);
    EXPECT_GT(names.size() - held, 20u);
    const picture& last = frames[held - 1];
    const picture& boxed = frames[held];
    const auto rgb_at = [](const picture& p, int x, int y) {
        const std::uint8_t* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
        return std::vector<int>{c[0], c[1], c[2]};
    };
    int face = 0, navy = 0, same_at_edges = 0;
    for (int y = 80; y < 160; ++y)
        for (int x = 110; x < 210; ++x) {
            face += rgb_at(boxed, x, y) == std::vector<int>{192, 192, 192};
            navy += rgb_at(boxed, x, y) == std::vector<int>{0, 0, 128};
        }
    for (int y = 0; y < 240; ++y)
        for (int x : {0, 1, 318, 319})
            same_at_edges += rgb_at(boxed, x, y) == rgb_at(last, x, y);
    EXPECT_GT(face, 1500) << "no box face in the middle";
    EXPECT_GT(navy, 200) << "no caption bar";
    EXPECT_EQ(same_at_edges, 4 * 240) << "the frame around the box is not the last frame";
}

// The mean level of a frame's outer columns, which the closing box leaves
// uncovered: about 140 at the end of a fog cycle, about 10 at its start.
double edge_level(const picture& p)
{
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x : {0, 1, p.width - 2, p.width - 1})
            for (int c = 0; c < 3; ++c, ++count)
                sum += p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3 + c];
    return sum / count;
}

TEST_F(real_demo, an_interrupted_video_s_sound_ends_with_its_last_frame)
{
    if (!have_program("ffmpeg") || !have_program("ffprobe"))
        GTEST_SKIP() << "ffmpeg is not installed";
    const std::string video = dir + "/clip.mp4";
    running_tool tool = start_tool(QUIRADEL_CAPTURE, {"--size", "320x240", "-o", video}, run_dir());
    // Stopped once ffmpeg has written some of it, well before the 130 s of music end.
    bool begun = false;
    for (int i = 0; i < 6000 && !begun; ++i) {
        for (const auto& part : part_files(dir, "clip.mp4"))
            begun = begun || std::filesystem::file_size(dir + "/" + part) > 64 * 1024;
        if (!begun)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(begun);
    kill(tool.pid, SIGINT);
    const tool_run run = wait_tool(tool);
    ASSERT_EQ(run.status, 130) << run.errors;
    const auto spans = stream_spans(dir, video);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].type, "audio");
    EXPECT_EQ(spans[1].type, "video");
    EXPECT_LT(spans[1].end, 120.0) << "not stopped early";
    // Within a frame, or an AAC packet of 1024 samples, whichever is longer.
    EXPECT_NEAR(spans[0].end, spans[1].end, 1024.0 / 44100.0 + 1e-3)
        << "audio " << spans[0].end << " s, video " << spans[1].end << " s";
}

TEST_F(real_demo, the_bar_counts_the_video_s_own_frames_from_the_start)
{
    // From 100 s at 10 fps: the parts to 124 s, then the closing box held to
    // the music's end at 130 s, 300 frames in all, and the bar says so throughout.
    const tool_run run = run_tool_on_terminal(QUIRADEL_CAPTURE,
                                              {"--size", "64x48", "--fps", "10", "--from", "100", "--frames", dir},
                                              run_dir());
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("wrote 300 frames"), std::string::npos) << run.errors;
    const std::regex bar("([0-9]+)/([0-9]+) frames  demo [0-9.]+ s  [0-9.]+x real time  ([0-9?:]+) left");
    int bars = 0;
    for (auto at = std::sregex_iterator(run.errors.begin(), run.errors.end(), bar); at != std::sregex_iterator();
         ++at, ++bars) {
        EXPECT_EQ((*at)[2].str(), "300") << (*at)[0].str();
        EXPECT_LE(std::stoi((*at)[1].str()), 300) << (*at)[0].str();
    }
    EXPECT_GT(bars, 1) << run.errors;
}

class held_frame : public real_demo, public ::testing::WithParamInterface<const char*> {};

// The finale's fog grows from black to white every 10 s; its last shown picture
// is the second cycle's white end at any rate, also where 20 s is a whole
// number of frames and a frame falls at exactly 20000 ms (a third cycle's
// black first frame, which is drawn but never shown).
TEST_P(held_frame, under_the_closing_box_is_the_finales_white_end)
{
    const tool_run run =
        capture({"--size", "320x240", "--fps", GetParam(), "--from", "123.8", "--to", "125", "--frames", dir});
    ASSERT_EQ(run.status, 0) << run.errors;
    auto names = files_in(dir);
    ASSERT_EQ(names.back(), "music.wav");
    names.pop_back();
    picture held;
    ASSERT_TRUE(read_png(dir + "/" + names.back(), &held));
    EXPECT_GT(edge_level(held), 80.0) << "at " << GetParam() << " fps, " << names.back();
}

INSTANTIATE_TEST_SUITE_P(rates, held_frame, ::testing::Values("30", "50", "60", "60000/1001"),
                         [](const ::testing::TestParamInfo<const char*>& rate) {
                             std::string name = rate.param;
                             return name == "60000/1001" ? std::string("ntsc") : "fps" + name;
                         });

} // namespace
