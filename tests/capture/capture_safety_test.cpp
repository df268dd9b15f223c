// What a capture leaves behind when it is told no, stopped, killed or started
// oddly: an existing video or frames folder is kept unless -y says otherwise,
// a stopped capture finishes what it wrote, a killed one leaves the old file
// and no file named like a finished one, and ffmpeg never outlives the tool.
#include "tests/capture/tool_runner.h"
#include "tools/capture/capture_timing.h"
#include "tools/capture/child_process.h"
#include "tools/capture/frames_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class capture_safety : public marker_music_test {
protected:
    void need_ffmpeg()
    {
        if (!have_program("ffmpeg"))
            GTEST_SKIP() << "ffmpeg is not installed";
    }
    tool_run capture(const std::vector<std::string>& arguments)
    {
        return run_tool(STANDIN_CAPTURE, arguments, dir);
    }
    // Frames of the video, counted by decoding it.
    long frames_in(const std::string& video)
    {
        const tool_run decoded =
            run_tool(find_program("ffmpeg"),
                     {"-v", "error", "-i", video, "-f", "rawvideo", "-pix_fmt", "gray", "-y", "decoded.gray"}, dir);
        if (decoded.status != 0)
            return -1;
        return static_cast<long>(file_bytes(dir + "/decoded.gray").size() / (16 * 12));
    }
    // Waits until path exists and holds more than bytes.
    bool wait_for(const std::string& path, long bytes)
    {
        for (int i = 0; i < 2000; ++i) {
            struct stat info {};
            if (stat(path.c_str(), &info) == 0 && info.st_size > bytes)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Waits until the video's part file exists and holds more than bytes.
    bool wait_for_part(const std::string& video, long bytes)
    {
        for (int i = 0; i < 2000; ++i) {
            for (const auto& part : part_files(dir, video)) {
                struct stat info {};
                if (stat((dir + "/" + part).c_str(), &info) == 0 && info.st_size > bytes)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Waits until the running tool has said text.
    bool wait_for_words(const running_tool& tool, const std::string& text)
    {
        for (int i = 0; i < 2000; ++i) {
            if (file_bytes(tool.errors_file).find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // A stand-in ffmpeg, first in PATH, that lists its encoders and then, to
    // make a video, takes nothing and never ends; or hangs on everything.
    environment hanging_ffmpeg(bool even_the_list = false)
    {
        const std::string bin = dir + "/bin";
        mkdir(bin.c_str(), 0755);
        {
            std::ofstream script(bin + "/ffmpeg");
            script << "#!/bin/sh\n";
            if (!even_the_list)
                script << "case \"$*\" in *-encoders*) echo ' V....D libx264 x' ' A..... aac x'; exit 0;; esac\n";
            script << "while :; do sleep 0.05; done\n";
        }
        chmod((bin + "/ffmpeg").c_str(), 0755);
        const char* path = std::getenv("PATH");
        return {{"PATH", bin + ":" + (path ? path : "")}};
    }
    // The processes whose command line names this test's folder.
    std::vector<int> processes_in_dir()
    {
        std::vector<int> found;
        DIR* proc = opendir("/proc");
        while (const dirent* entry = proc ? readdir(proc) : nullptr) {
            if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
                continue;
            const std::string line = file_bytes(std::string("/proc/") + entry->d_name + "/cmdline");
            if (line.find(dir) != std::string::npos)
                found.push_back(std::atoi(entry->d_name));
        }
        if (proc)
            closedir(proc);
        return found;
    }
    bool nothing_runs_in_dir_within_seconds(int seconds)
    {
        for (int i = 0; i < seconds * 100; ++i) {
            if (processes_in_dir().empty())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Whatever outlived the capture is ended here, so no test leaves it behind.
        for (int pid : processes_in_dir())
            kill(pid, SIGKILL);
        return false;
    }
};

constexpr const char* old_video = "an earlier video";

TEST_F(capture_safety, an_existing_video_is_replaced_only_with_overwrite)
{
    need_ffmpeg();
    { std::ofstream(dir + "/clip.mp4") << old_video; }
    const tool_run refused = capture({"--size", "16x12", "--to", "0.5", "-o", "clip.mp4"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("clip.mp4 already exists: give -y to replace it"), std::string::npos)
        << refused.errors;
    EXPECT_EQ(refused.errors.find("frames"), std::string::npos) << "it drew: " << refused.errors;
    EXPECT_EQ(file_bytes(dir + "/clip.mp4"), old_video);

    for (const char* yes : {"-y", "--overwrite"}) {
        const tool_run replaced = capture({"--size", "16x12", "--to", "0.5", "-o", "clip.mp4", yes});
        ASSERT_EQ(replaced.status, 0) << replaced.errors;
        EXPECT_EQ(frames_in("clip.mp4"), 30) << yes;
        // Nothing is left beside it.
        EXPECT_EQ(files_in(dir), (std::vector<std::string>{"clip.mp4", "decoded.gray", "quiradel.mp3"}));
    }
}

TEST_F(capture_safety, a_frames_folder_of_an_earlier_run_is_replaced_only_with_overwrite)
{
    const std::string out = dir + "/shots";
    mkdir(out.c_str(), 0755);
    for (const char* name : {"frame_000001.png", "music.wav", ".frame_000002.png.part", "notes.txt"})
        std::ofstream(out + "/" + name) << "earlier";
    const tool_run refused = capture({"--size", "8x6", "--from", "1", "--to", "1.05", "--frames", "shots"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("already holds frames or a music.wav"), std::string::npos) << refused.errors;
    EXPECT_EQ(file_bytes(out + "/frame_000001.png"), "earlier");

    const tool_run replaced =
        capture({"--size", "8x6", "--from", "1", "--to", "1.05", "--frames", "shots", "-y"});
    ASSERT_EQ(replaced.status, 0) << replaced.errors;
    // The earlier frames and pieces are gone, the folder's other files stay.
    EXPECT_EQ(files_in(out), (std::vector<std::string>{"frame_000060.png", "frame_000061.png",
                                                       "frame_000062.png", "music.wav", "notes.txt"}));
}

TEST_F(capture_safety, earlier_frames_give_way_only_to_a_capture_that_ends_well)
{
    // 60 frames of an earlier run and a picture of the user's own that looks
    // like one; the next capture with -y fails when part 3 fails to start.
    const std::string out = dir + "/shots";
    ASSERT_EQ(capture({"--size", "8x6", "--fps", "10", "--from", "1", "--to", "7", "--frames", "shots"}).status, 0);
    { std::ofstream(out + "/frame_cover.png") << "the user's own"; }
    const auto before = files_in(out);
    ASSERT_EQ(before.size(), 62u);   // 60 frames, music.wav, the cover
    std::vector<std::string> bytes;
    for (const auto& name : before)
        bytes.push_back(file_bytes(out + "/" + name));

    const tool_run failed = run_tool(STANDIN_CAPTURE, {"--size", "8x6", "--fps", "10", "--from", "59", "--frames",
                                                       "shots", "-y"},
                                     dir, {{"STANDIN_FAIL_INIT", "3"}});
    EXPECT_EQ(failed.status, 1) << failed.errors;
    EXPECT_NE(failed.errors.find("the frames of the earlier capture there are as they were"), std::string::npos)
        << failed.errors;
    ASSERT_EQ(files_in(out), before);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(file_bytes(out + "/" + before[i]), bytes[i]) << before[i];
    for (const auto& name : std::filesystem::directory_iterator(out))
        EXPECT_NE(name.path().filename().string()[0], '.') << name.path() << " left behind";

    // A capture that ends well replaces the frames, and only them.
    ASSERT_EQ(capture({"--size", "8x6", "--fps", "10", "--from", "2", "--to", "2.2", "--frames", "shots", "-y"}).status, 0);
    EXPECT_EQ(files_in(out), (std::vector<std::string>{"frame_000020.png", "frame_000021.png", "frame_cover.png",
                                                       "music.wav"}));
    EXPECT_EQ(file_bytes(out + "/frame_cover.png"), "the user's own");
}

TEST_F(capture_safety, a_stopped_capture_finishes_its_output_and_says_so)
{
    need_ffmpeg();
    struct row {
        int signal;
        int status;
        const char* video;   // null: frames
    };
    // SIGINT goes to the whole group, as from a terminal's Ctrl-C: ffmpeg,
    // in a group of its own, must not hear it and leave the video half done.
    // A closed terminal or a user's signal finishes the same way.
    for (const row r : {row{SIGINT, 130, "clip.mkv"}, row{SIGTERM, 143, nullptr}, row{SIGHUP, 129, "clip.mp4"},
                        row{SIGUSR1, 138, nullptr}}) {
        const std::string out = r.video ? r.video : "shots";
        std::vector<std::string> arguments = {"--size", "16x12"};
        arguments.insert(arguments.end(), {r.video ? "-o" : "--frames", out});
        running_tool tool = start_tool(STANDIN_CAPTURE, arguments, dir);
        // Stopped while it writes: the video's part file is made with its
        // first frame, or the tenth frame is there.
        ASSERT_TRUE(r.video ? wait_for_part(out, -1) : wait_for(frame_file_name(dir + "/shots", 10), 0));
        kill(r.signal == SIGINT ? -tool.pid : tool.pid, r.signal);
        const tool_run run = wait_tool(tool);
        EXPECT_EQ(run.status, r.status) << run.errors;
        EXPECT_NE(run.errors.find("stopped by SIG"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("quiradel-capture: stopped after "), std::string::npos) << run.errors;
        EXPECT_TRUE(nothing_runs_in_dir_within_seconds(5)) << "ffmpeg outlived the capture";
        if (r.video) {
            const long frames = frames_in(out);
            EXPECT_GT(frames, 0) << "the stopped video does not play";
            EXPECT_LT(frames, 124 * 60);
            EXPECT_TRUE(part_files(dir, out).empty());
            std::filesystem::remove(dir + "/" + out);
            continue;
        }
        // Whole frames only, and music for exactly as long as they last.
        auto names = files_in(dir + "/shots");
        ASSERT_GE(names.size(), 12u);
        ASSERT_EQ(names.back(), "music.wav");
        names.pop_back();
        for (const auto& name : names) {
            picture p;
            EXPECT_TRUE(read_png(dir + "/shots/" + name, &p)) << name;
        }
        std::vector<int> samples;
        int rate = 0;
        ASSERT_TRUE(read_wav(dir + "/shots/music.wav", &samples, &rate));
        EXPECT_EQ(samples.size(), frame_ms(names.size(), {60, 1}) * 44100 / 1000);
        std::filesystem::remove_all(dir + "/shots");
    }
}

TEST_F(capture_safety, a_second_signal_gives_the_video_up_at_once_and_says_so)
{
    // An encoder that takes nothing holds the first stop on its full pipe;
    // the second ends the capture all the same, with nothing half made left.
    running_tool tool = start_tool(STANDIN_CAPTURE, {"--size", "320x240", "-o", "clip.mp4"}, dir, hanging_ffmpeg());
    ASSERT_TRUE(wait_for_part("clip.mp4", -1));
    kill(-tool.pid, SIGINT);
    ASSERT_TRUE(wait_for_words(tool, "stopping after this frame"));
    kill(-tool.pid, SIGINT);
    const tool_run run = wait_tool(tool);
    EXPECT_EQ(run.status, 130) << run.errors;
    EXPECT_NE(run.errors.find("quiradel-capture: stopped by SIGINT, then given up by SIGINT: nothing was kept"),
              std::string::npos)
        << run.errors;
    EXPECT_TRUE(nothing_runs_in_dir_within_seconds(5)) << "the encoder outlived the capture";
    EXPECT_TRUE(part_files(dir, "clip.mp4").empty());
    EXPECT_FALSE(std::filesystem::exists(dir + "/clip.mp4"));
}

TEST_F(capture_safety, an_ffmpeg_that_hangs_when_asked_for_its_encoders_is_stopped_by_a_signal)
{
    running_tool tool = start_tool(STANDIN_CAPTURE, {"--size", "16x12", "-o", "clip.mp4"}, dir, hanging_ffmpeg(true));
    // Asked once the tool runs: the fake ffmpeg names this folder.
    bool asked = false;
    for (int i = 0; i < 2000 && !asked; ++i) {
        for (int pid : processes_in_dir())
            asked = asked || file_bytes("/proc/" + std::to_string(pid) + "/cmdline").find("-encoders") != std::string::npos;
        if (!asked)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(asked);
    kill(tool.pid, SIGTERM);
    const tool_run run = wait_tool(tool);
    EXPECT_EQ(run.status, 143) << run.errors;
    EXPECT_NE(run.errors.find("stopped by SIGTERM while"), std::string::npos) << run.errors;
    EXPECT_TRUE(nothing_runs_in_dir_within_seconds(5)) << "the encoder outlived the capture";
}

TEST_F(capture_safety, a_planted_part_file_is_never_written_through)
{
    need_ffmpeg();
    // Someone else's link where a part file could be, in a shared folder.
    { std::ofstream(dir + "/victim") << "precious"; }
    ASSERT_EQ(symlink("victim", (dir + "/.clip.mp4.part").c_str()), 0);
    ASSERT_EQ(symlink("victim", (dir + "/.clip.mp4.99999999-0123456789abcdef.part").c_str()), 0);
    const tool_run run = capture({"--size", "16x12", "--to", "0.5", "-o", "clip.mp4"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(file_bytes(dir + "/victim"), "precious");
    struct stat info {};
    ASSERT_EQ(lstat((dir + "/clip.mp4").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the video is a link";
    EXPECT_EQ(frames_in("clip.mp4"), 30);
    // The planted links are not ours to remove either.
    EXPECT_EQ(part_files(dir, "clip.mp4"),
              (std::vector<std::string>{".clip.mp4.99999999-0123456789abcdef.part", ".clip.mp4.part"}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/.clip.mp4.part"));
}

TEST_F(capture_safety, the_next_capture_removes_the_part_file_a_killed_one_left)
{
    need_ffmpeg();
    running_tool tool = start_tool(STANDIN_CAPTURE, {"--size", "16x12", "-o", "clip.mp4"}, dir);
    ASSERT_TRUE(wait_for_part("clip.mp4", -1));
    kill(tool.pid, SIGKILL);
    wait_tool(tool);
    EXPECT_TRUE(nothing_runs_in_dir_within_seconds(5)) << "ffmpeg outlived the capture";
    ASSERT_EQ(part_files(dir, "clip.mp4").size(), 1u);
    // A part of a capture that still runs (this test's own pid) is left alone.
    const std::string running = ".clip.mp4." + std::to_string(getpid()) + "-0123456789abcdef.part";
    { std::ofstream(dir + "/" + running) << "still being written"; }
    const tool_run run = capture({"--size", "16x12", "--to", "0.5", "-o", "clip.mp4"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(part_files(dir, "clip.mp4"), (std::vector<std::string>{running}));
}

TEST_F(capture_safety, a_killed_capture_leaves_the_old_video_and_no_new_one)
{
    need_ffmpeg();
    { std::ofstream(dir + "/clip.mp4") << old_video; }
    running_tool tool = start_tool(STANDIN_CAPTURE, {"--size", "16x12", "-o", "clip.mp4", "-y"}, dir);
    ASSERT_TRUE(wait_for_part("clip.mp4", -1));
    kill(tool.pid, SIGKILL);
    wait_tool(tool);
    EXPECT_TRUE(nothing_runs_in_dir_within_seconds(5)) << "ffmpeg outlived the capture";
    EXPECT_EQ(file_bytes(dir + "/clip.mp4"), old_video);
    for (const auto& name : files_in(dir))
        EXPECT_TRUE(name == "clip.mp4" || name == "quiradel.mp3" || name[0] == '.') << name;
}

TEST_F(capture_safety, an_encoder_that_hangs_ends_with_the_capture)
{
    // An ffmpeg that takes nothing and never ends: the capture blocks on its
    // full pipe, is killed, and the encoder must go with it.
    running_tool tool = start_tool(STANDIN_CAPTURE, {"--size", "320x240", "-o", "clip.mp4"}, dir, hanging_ffmpeg());
    ASSERT_TRUE(wait_for_part("clip.mp4", -1));
    kill(tool.pid, SIGKILL);
    wait_tool(tool);
    EXPECT_TRUE(nothing_runs_in_dir_within_seconds(5)) << "the encoder outlived the capture";
}

TEST_F(capture_safety, a_closed_standard_input_still_feeds_ffmpeg)
{
    need_ffmpeg();
    running_tool tool =
        start_tool(STANDIN_CAPTURE, {"--size", "16x12", "--to", "0.5", "-o", "clip.mp4"}, dir, {}, true);
    const tool_run run = wait_tool(tool);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(frames_in("clip.mp4"), 30);
}

TEST_F(capture_safety, padded_and_supersampled_frames_hold_the_plain_picture)
{
    ASSERT_EQ(capture({"--size", "16x12", "--from", "2", "--to", "2.02", "--frames", "plain"}).status, 0);
    ASSERT_EQ(capture({"--pad", "24x12", "--from", "2", "--to", "2.02", "--frames", "padded"}).status, 0);
    ASSERT_EQ(capture({"--size", "16x12", "--supersample", "2", "--from", "2", "--to", "2.02", "--frames",
                       "fine"})
                  .status,
              0);
    picture plain, padded, fine;
    const std::uint64_t n = 120;
    ASSERT_TRUE(read_png(frame_file_name(dir + "/plain", n), &plain));
    ASSERT_TRUE(read_png(frame_file_name(dir + "/padded", n), &padded));
    ASSERT_TRUE(read_png(frame_file_name(dir + "/fine", n), &fine));
    ASSERT_EQ(padded.width, 24);
    ASSERT_EQ(padded.height, 12);
    ASSERT_EQ(fine.width, 16);
    ASSERT_EQ(fine.height, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool picture_here = x >= 4 && x < 20;
            EXPECT_EQ(pixel_value(padded, x, y), picture_here ? pixel_value(plain, x - 4, y) : 0u)
                << x << "," << y;
        }
    // The stand-in writes single pixels into its top row; below it the frame
    // is one colour, the same drawn at twice the size.
    for (int y = 1; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(pixel_value(fine, x, y), pixel_value(plain, x, y)) << x << "," << y;
}

} // namespace
