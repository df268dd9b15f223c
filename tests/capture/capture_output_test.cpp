// The pieces of the output that need no demo: ffmpeg's argument vector, the
// progress line, the frame queue, the frames' writers and the music WAV.
#include "tests/capture/tool_runner.h"
#include "tools/capture/capture_paths.h"
#include "tools/capture/frame_budget.h"
#include "tools/capture/frame_queue.h"
#include "tools/capture/frames_output.h"
#include "tools/capture/frame_shape.h"
#include "tools/capture/music_wav.h"
#include "tools/capture/progress.h"
#include "tools/capture/video_codecs.h"
#include "tools/capture/video_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Gives the word after the first occurrence of an option, or "(none)" when the option is absent or
// comes last. First matters for an option given twice: a stream has -f for the raw input and again
// for the output's container, and this finds the input's.
std::string argument_after(const std::vector<std::string>& arguments, const std::string& option)
{
    const auto at = std::find(arguments.begin(), arguments.end(), option);
    return at == arguments.end() || at + 1 == arguments.end() ? "(none)" : *(at + 1);
}

TEST(ffmpeg_arguments, frames_come_raw_on_stdin_and_leave_as_h264)
{
    video_plan plan;
    plan.ffmpeg = "/usr/bin/ffmpeg";
    plan.file = "/tmp/out.mp4";
    plan.width = 1280;
    plan.height = 720;
    plan.rate = {60000, 1001};
    const auto a = ffmpeg_arguments(plan);
    EXPECT_EQ(a.front(), "/usr/bin/ffmpeg");
    EXPECT_EQ(a.back(), "/tmp/out.mp4");
    EXPECT_EQ(argument_after(a, "-f"), "rawvideo");
    EXPECT_EQ(argument_after(a, "-pix_fmt"), "yuv420p");
    EXPECT_EQ(argument_after(a, "-colorspace"), "bt709");
    EXPECT_EQ(argument_after(a, "-video_size"), "1280x720");
    EXPECT_EQ(argument_after(a, "-framerate"), "60000/1001");
    EXPECT_EQ(argument_after(a, "-i"), "pipe:0");
    EXPECT_EQ(argument_after(a, "-c:v"), "libx264");
    // No music: one input, no audio options.
    EXPECT_EQ(std::count(a.begin(), a.end(), "-i"), 1);
    EXPECT_EQ(argument_after(a, "-af"), "(none)");
}

TEST(ffmpeg_arguments, the_music_is_cut_or_delayed_to_the_first_frame)
{
    struct row {
        long long start_ms;
        long long length_ms;
        const char* filter;
    };
    // A positive start is how far into the music the first frame falls, so that much is cut: 61016
    // ms becomes atrim=start=61.016. A negative one means that the music begins after the first
    // frame and is delayed. The length is applied last, so -250 with 1500 gives 1.5 s with the
    // 0.25 s of silence counted in. -1 sets no length, and with nothing to do the filter is anull,
    // which passes the sound through.
    const row rows[] = {
        {0, -1, "anull"},
        {500, -1, "atrim=start=0.500,asetpts=PTS-STARTPTS"},
        {61016, 2000, "atrim=start=61.016,asetpts=PTS-STARTPTS,atrim=duration=2.000"},
        {-250, -1, "adelay=delays=250:all=1"},
        {-250, 1500, "adelay=delays=250:all=1,atrim=duration=1.500"},
        {0, 33, "atrim=duration=0.033"},
    };
    for (const row& r : rows) {
        video_plan plan;
        plan.ffmpeg = "ffmpeg";
        plan.file = "clip.mkv";
        plan.music = "/run/quiradel.mp3";
        plan.music_start_ms = r.start_ms;
        plan.length_ms = r.length_ms;
        const auto a = ffmpeg_arguments(plan);
        EXPECT_EQ(argument_after(a, "-af"), r.filter) << r.start_ms << " " << r.length_ms;
        EXPECT_EQ(std::count(a.begin(), a.end(), "-i"), 2);
        EXPECT_EQ(argument_after(a, "-map"), "0:v");
        // Matroska has no faststart flag.
        EXPECT_EQ(argument_after(a, "-movflags"), "(none)");
    }
}

TEST(ffmpeg_arguments, each_codec_gets_its_encoder_and_the_sound_that_fits_its_container)
{
    struct row {
        const char* codec;
        const char* ending;
        const char* video;
        const char* audio;
        bool faststart;
    };
    // The mp4 and mov rows get +faststart, the webm and mkv rows do not. WebM takes no AAC, so vp9
    // gets Opus there.
    const row rows[] = {
        {"h264", "mp4", "libx264", "aac", true},     {"h265", "mov", "libx265", "aac", true},
        {"vp9", "webm", "libvpx-vp9", "libopus", false}, {"av1", "mkv", "libsvtav1", "aac", false},
        {"ffv1", "mkv", "ffv1", "flac", false},      {"prores", "mov", "prores_ks", "pcm_s16le", true},
    };
    for (const row& r : rows) {
        video_plan plan;
        plan.ffmpeg = "ffmpeg";
        // The file's own ending tells nothing here, so the container rules have to go by
        // plan.ending.
        plan.file = std::string("/tmp/.clip.part");
        plan.ending = r.ending;
        plan.music = "/run/quiradel.mp3";
        plan.codec = find_video_codec(r.codec);
        ASSERT_NE(plan.codec, nullptr);
        const auto a = ffmpeg_arguments(plan);
        EXPECT_EQ(argument_after(a, "-c:v"), r.video) << r.codec;
        EXPECT_EQ(argument_after(a, "-c:a"), r.audio) << r.codec;
        EXPECT_EQ(argument_after(a, "-movflags") == "+faststart", r.faststart) << r.codec;
        EXPECT_EQ(argument_after(a, "-loglevel"), "error");
    }
    // Asked for: quality, speed, ffmpeg's own log; a stream ends with its frames.
    video_plan plan;
    plan.ffmpeg = "ffmpeg";
    plan.file = "pipe:1";
    // A pipe has no file ending to go by, so the container is named outright.
    plan.container = "matroska";
    plan.codec = find_video_codec("h265");
    plan.crf = 22;
    plan.preset = "slow";
    plan.verbose = true;
    plan.shortest = true;
    const auto a = ffmpeg_arguments(plan);
    EXPECT_EQ(argument_after(a, "-crf"), "22");
    EXPECT_EQ(argument_after(a, "-preset"), "slow");
    EXPECT_EQ(argument_after(a, "-loglevel"), "info");
    EXPECT_EQ(argument_after(a, "-f"), "rawvideo");
    // The end of the list is checked by place, since argument_after would find the input's -f:
    // -shortest, -f, the container, pipe:1. ffmpeg applies output options to the name that follows
    // them, so they have to stand before it.
    EXPECT_EQ(a[a.size() - 4], "-shortest");
    EXPECT_EQ(argument_after(a, "-shortest"), "-f");
    EXPECT_EQ(a.back(), "pipe:1");
}

TEST(ffmpeg_arguments, x264_gets_a_thread_for_each_core_the_others_their_own_threading)
{
    video_plan plan;
    plan.ffmpeg = "ffmpeg";
    plan.file = "clip.mp4";
    plan.width = 1440;
    plan.height = 1080;
    for (const unsigned cores : {15u, 4u, 2u, 1u}) {
        plan.cores = cores;
        EXPECT_EQ(argument_after(ffmpeg_arguments(plan), "-threads"), std::to_string(cores));
    }
    // VP9's rows, SVT-AV1's pools, x265's own: left to the encoder.
    plan.cores = 15;
    for (const video_codec& codec : video_codecs()) {
        if (std::string(codec.name) == "h264")
            continue;
        plan.codec = &codec;
        EXPECT_EQ(argument_after(ffmpeg_arguments(plan), "-threads"), "(none)") << codec.name;
    }
}

TEST(progress_line, says_frames_demo_time_speed_and_time_left)
{
    // The bar has 24 cells and rounds down: 600 of 7440 frames is 1.9 cells, shown as one. 10 s of
    // demo in 5 s is 2.00x, and the 114 s still to come take 57 s at that speed.
    EXPECT_EQ(progress_line(600, 7440, 10000, 124000, 5.0),
              "[#.......................] 600/7440 frames  demo 10.0 s  2.00x real time  0:57 left");
    EXPECT_EQ(progress_line(7440, 7440, 124000, 124000, 100.0),
              "[########################] 7440/7440 frames  demo 124.0 s  1.24x real time  0:00 left");
    // No time has passed, so there is no speed to divide by: 0.00x, and a question mark for the
    // time left.
    EXPECT_EQ(progress_line(0, 60, 0, 1000, 0.0),
              "[........................] 0/60 frames  demo 0.0 s  0.00x real time  ? left");
}

TEST(progress_line, fits_the_terminal_and_counts_one_frame_as_one)
{
    EXPECT_EQ(progress_line(1, 1, 10, 10, 1.0, 200),
              "[########################] 1/1 frame  demo 0.0 s  0.01x real time  0:00 left");
    // The bar narrows, then goes; the line never reaches the last column.
    const std::string text = "600/7440 frames  demo 10.0 s  2.00x real time  0:57 left";
    // One column stays free, so 12 columns beyond the text leave 11: two brackets, a space and 8
    // cells. 600 of 7440 fills 0.6 of a cell there, which rounds down to none. With 1 beyond there
    // is room for the text alone, and in 20 columns the text is cut to 19.
    EXPECT_EQ(progress_line(600, 7440, 10000, 124000, 5.0, static_cast<int>(text.size()) + 12),
              "[........] " + text);
    EXPECT_EQ(progress_line(600, 7440, 10000, 124000, 5.0, static_cast<int>(text.size()) + 1), text);
    EXPECT_EQ(progress_line(600, 7440, 10000, 124000, 5.0, 20), text.substr(0, 19));
}

TEST(frame_shape, a_supersampled_frame_is_averaged_in_boxes_and_a_padded_one_centred)
{
    // A 2 x 2 picture drawn at 2x: each output pixel averages its own 2 x 2 box,
    // told apart by quadrant; then centred in 6 x 4 on opaque black.
    const std::uint8_t q[4][4] = {{200, 10, 10, 255}, {10, 200, 10, 255}, {10, 10, 200, 255}, {90, 90, 90, 255}};
    std::vector<std::uint8_t> drawn;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const int quadrant = (y < 2 ? 0 : 2) + (x < 2 ? 0 : 1);
            // One pixel of each box a little brighter: the mean rounds, not truncates.
            const int lift = (x % 2 == 0 && y % 2 == 0) ? 2 : 0;
            for (int c = 0; c < 4; ++c)
                drawn.push_back(static_cast<std::uint8_t>(c == 3 ? 255 : q[quadrant][c] + lift));
        }
    std::vector<std::uint8_t> out;
    // The shape lists the supersampling, the picture's sides and the frame's sides. Where a
    // channel is 10, its box holds 12, 10, 10 and 10, a mean of 10.5, and 11 is expected.
    shape_frame(drawn.data(), frame_shape{2, 2, 2, 6, 4}, &out);
    ASSERT_EQ(out.size(), 6u * 4 * 4);
    const auto at = [&](int x, int y) { return out.data() + (y * 6 + x) * 4; };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            // The border is half the difference on either side: (6 - 2) / 2 = 2 columns and (4 -
            // 2) / 2 = 1 row.
            const bool inside = x >= 2 && x < 4 && y >= 1 && y < 3;
            const std::uint8_t* p = at(x, y);
            if (!inside) {
                EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{0, 0, 0, 255})) << x << "," << y;
                continue;
            }
            const int quadrant = (y - 1) * 2 + (x - 2);
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(p[c], q[quadrant][c] + 1) << x << "," << y << " channel " << c;   // 2/4 rounds up
            EXPECT_EQ(p[3], 255);
        }
}

TEST(frame_queue, frames_come_out_in_order_and_buffers_are_reused)
{
    frame_queue queue;
    queue.capacity = 2;
    std::vector<std::uint64_t> order;
    // Takes frames until pop_frame gives false, which has to wait until the queue is both closed
    // and empty: the 50 frames counted below include those still waiting at the close.
    std::thread consumer([&] {
        queued_frame frame;
        while (pop_frame(queue, &frame)) {
            order.push_back(frame.index);
            EXPECT_EQ(frame.rgba[0], static_cast<std::uint8_t>(frame.index));
            recycle_frame(queue, &frame);
        }
    });
    std::uint8_t pixels[2 * 2 * 4] = {};
    for (std::uint64_t n = 0; n < 50; ++n) {
        // One pixel buffer serves the 50 pushes and is overwritten before the next, so push_frame
        // has to copy it before returning; otherwise the consumer could find a later number in
        // rgba[0] than in index.
        pixels[0] = static_cast<std::uint8_t>(n);
        push_frame(queue, pixels, 2, 2, n, n);
    }
    close_queue(queue);
    // After the join the consumer is gone, so order and queue.spare can be read without a lock.
    // The close has to come first, or the consumer would go on waiting for frames and the join
    // would not return.
    consumer.join();
    ASSERT_EQ(order.size(), 50u);
    for (std::uint64_t n = 0; n < 50; ++n)
        EXPECT_EQ(order[n], n);
    // At most capacity frames ever waited, plus the one being taken and the one being filled.
    EXPECT_LE(queue.spare.size(), 4u);
}

TEST(frames_writer, large_frames_get_fewer_writing_threads)
{
    constexpr std::size_t mib = std::size_t{1} << 20;
    // Both the cores and the memory hold the thread count down. 4 cores leave 3 writers, an
    // unknown count still gives one, and with 15 cores the frame size decides: 8 at about 6 MiB, 3
    // at 100 MiB, 1 at 256 MiB. The plain products are worked out in int before they are widened,
    // and 8192 * 8192 * 4 = 268435456 still fits.
    const struct {
        std::size_t frame_bytes;
        unsigned cores;
        unsigned threads;
    } rows[] = {
        {1440 * 1080 * 4, 15, 8},   // the default: as many as help
        {1440 * 1080 * 4, 4, 3},    // one core left for the renderer
        {1440 * 1080 * 4, 0, 1},    // the core count unknown
        {100 * mib, 15, 3},         // each holds one beside the queue's
        {8192 * 8192 * 4, 15, 1},   // 256 MiB a frame
    };
    for (const auto& row : rows)
        EXPECT_EQ(frame_writer_count(row.frame_bytes, row.cores), row.threads)
            << row.frame_bytes << " bytes, " << row.cores << " cores";
}

// A small drawn frame padded to 8192 x 8192: the 256 MiB padded copy is made
// on the writing thread, past the address space left to the process. Exits
// with 1 and the writer's error on stderr if the frames failed, 0 if not.
[[noreturn]] void write_a_frame_in_little_memory(const std::string& dir)
{
    frames_writer frames;
    frames.shape = frame_shape{1, 64, 48, 8192, 8192};
    // Started before the measurement, so the address space taken here is part of the count and
    // does not come out of the 64 MiB left over.
    start_frames(frames, dir, 1, 2);
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    // The first number in statm is the process's whole virtual size in pages, the measure that
    // RLIMIT_AS limits. Status 3 keeps a failed setup apart from the 0 and 1 that give the result.
    if (!statm || std::fscanf(statm, "%lu", &pages) != 1)
        std::_Exit(3);
    std::fclose(statm);
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    // Present size plus 64 MiB: the drawn frame of 64 * 48 * 4 = 12288 bytes fits, the padded one
    // of 256 MiB does not. The hard limit stays as getrlimit read it.
    limit.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{64} << 20);
    setrlimit(RLIMIT_AS, &limit);
    const std::vector<std::uint8_t> drawn(64 * 48 * 4, 128);
    push_frame(frames.queue, drawn.data(), 64, 48, 0, 0);
    std::string error;
    const bool finished = finish_frames(frames, &error);
    std::fprintf(stderr, "%s\n", error.c_str());
    std::_Exit(finished ? 0 : 1);
}

TEST(frames_writer, a_frame_that_cannot_be_allocated_fails_the_frames_with_its_cause)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
#endif
    const std::string dir = scratch_dir();
    // The death test runs the function in a child process, so the limit is not set on the test
    // program itself, and the expected text is matched against the child's standard error.
    EXPECT_EXIT(write_a_frame_in_little_memory(dir), testing::ExitedWithCode(1),
                "not enough memory to write frames of 8192x8192");
    EXPECT_FALSE(std::filesystem::exists(frame_file_name(dir, 0)));
    std::filesystem::remove_all(dir);
}

using music_wav = marker_music_test;

TEST_F(music_wav, starts_where_asked_and_lasts_as_long_as_asked)
{
    struct row {
        long long start_ms;
        long long length_ms;
        long samples;    // in the WAV
        long onset;      // first sample of the marker in it
    };
    // The marker starts 1 s into 4 s of music, at sample 44100. A start of 250 ms drops 11025
    // samples before it; one of -500 ms puts 22050 silent ones in front. A cut at 1200 ms begins
    // inside the marker, so its onset is sample 0, and 100 ms are 4410 samples.
    const row rows[] = {
        {0, -1, 4 * 44100, 44100},
        {250, -1, 4 * 44100 - 11025, 44100 - 11025},
        {-500, 2000, 2 * 44100, 44100 + 22050},   // half a second of silence first
        {0, 6000, 6 * 44100, 44100},              // silence after the music's end
        {1200, 100, 4410, 0},                     // inside the marker
    };
    for (const row& r : rows) {
        std::string error;
        const std::string wav = dir + "/cut.wav";
        ASSERT_TRUE(write_music_wav(dir + "/quiradel.mp3", r.start_ms, r.length_ms, wav, &error)) << error;
        std::vector<int> samples;
        int rate = 0;
        ASSERT_TRUE(read_wav(wav, &samples, &rate));
        EXPECT_EQ(rate, 44100);
        EXPECT_EQ(static_cast<long>(samples.size()), r.samples) << r.start_ms;
        EXPECT_LE(std::labs(first_loud_sample(samples) - r.onset), 3) << r.start_ms;
    }
}

TEST_F(music_wav, knows_the_music_s_length_and_refuses_a_wav_past_4_gib)
{
    EXPECT_NEAR(static_cast<double>(music_length_ms(dir + "/quiradel.mp3")), 4000.0, 1.0);
    EXPECT_EQ(music_length_ms(dir + "/none.mp3"), -1);
    // 4 GiB of 16-bit stereo at 44.1 kHz is 6 h 45 min: seven hours cannot be
    // counted by a WAV header, and nothing is left under the WAV's name.
    std::string error;
    const std::string wav = dir + "/long.wav";
    // Seven hours are 25200 s * 44100 * 4 bytes = 4445280000, past the 4294967295 that the
    // header's 32-bit size can hold. The music lasts 4 s, so it is the length asked for that has
    // to be judged, not the MP3's.
    EXPECT_FALSE(write_music_wav(dir + "/quiradel.mp3", 0, 7LL * 3600 * 1000, wav, &error));
    EXPECT_NE(error.find("would pass 4 GiB"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(wav));
    EXPECT_EQ(files_in(dir), std::vector<std::string>{"quiradel.mp3"});
}

TEST_F(music_wav, a_missing_mp3_is_reported)
{
    std::string error;
    EXPECT_FALSE(write_music_wav(dir + "/none.mp3", 0, -1, dir + "/out.wav", &error));
    EXPECT_NE(error.find("cannot read the music"), std::string::npos) << error;
}

TEST(capture_paths, names_are_told_from_the_working_folder_with_one_slash_between)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // The working folder belongs to the whole process, so both paths are taken first, the old
    // folder is restored, and the comparisons come after.
    ASSERT_EQ(chdir("/"), 0);
    const std::string in_root = absolute_path("quiradel.mp4");
    ASSERT_EQ(chdir("/tmp"), 0);
    const std::string in_tmp = absolute_path("quiradel.mp4");
    ASSERT_EQ(chdir(here), 0);
    EXPECT_EQ(in_root, "/quiradel.mp4");
    EXPECT_EQ(in_tmp, "/tmp/quiradel.mp4");
    EXPECT_EQ(absolute_path("/srv/x.mkv"), "/srv/x.mkv");
}

TEST(frame_budget, the_frames_held_at_once_fit_the_figure_at_every_size)
{
    const std::size_t mib = std::size_t{1} << 20;
    struct row {
        std::size_t drawn;
        std::size_t written;
        std::size_t video_queue;   // the queue's depth for a video
    };
    // The default frame is about 6 MiB, and one of 64 MiB still gets a depth of 6; at 192 MiB it
    // is 3 and at 256 MiB it is 1. The fifth row writes frames of just 16 MiB and still gets 1, so
    // the drawn size weighs on the depth by itself.
    const row rows[] = {
        {1440 * 1080 * 4, 1440 * 1080 * 4, 6},       // the default: as deep as ever
        {1920 * 1080 * 4, 1920 * 1080 * 4, 6},
        {4096 * 4096 * 4, 4096 * 4096 * 4, 6},
        {8192 * 8192 * 4, 8192 * 8192 * 4, 1},       // the largest drawn frame
        {8192 * 8192 * 4, 2048 * 2048 * 4, 1},       // 2048 x 2048 supersampled 4 times
        {8192 * 6144 * 4, 8192 * 6144 * 4, 3},
    };
    for (const row& r : rows) {
        const frame_budget video = video_frame_budget(r.drawn, r.written);
        EXPECT_EQ(video.queue_frames, r.video_queue) << r.drawn / mib << " MiB";
        EXPECT_LE(video.bytes, frame_memory_bytes) << r.drawn / mib << " MiB";
        const frame_budget frames = frames_frame_budget(r.drawn, r.written, 8);
        EXPECT_GE(frames.writers, 1u);
        EXPECT_GE(frames.queue_frames, 1u);
        EXPECT_LE(frames.queue_frames, 2u * frames.writers);
        EXPECT_LE(frames.bytes, frame_memory_bytes) << r.drawn / mib << " MiB";
    }
    // Small frames: every thread wanted, each with two frames queued.
    const frame_budget small = frames_frame_budget(640 * 480 * 4, 640 * 480 * 4, 8);
    EXPECT_EQ(small.writers, 8u);
    EXPECT_EQ(small.queue_frames, 16u);
}

} // namespace
