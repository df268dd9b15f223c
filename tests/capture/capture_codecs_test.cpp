// The video choices end to end, with stand-in parts over the marker music:
// each codec in its container as ffprobe reads it, the lossless master's
// sound against the MP3, the stream to standard output, and -n, -q, -v.
#include "tests/capture/tool_runner.h"
#include "tools/capture/child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Runs the capture tool in the test's own folder dir, so relative output names land there, and
// probe and stream_spans look for them in that same folder.
class capture_codecs : public marker_music_test {
protected:
    void SetUp() override
    {
        marker_music_test::SetUp();
        if (!have_program("ffmpeg") || !have_program("ffprobe"))
            GTEST_SKIP() << "ffmpeg is not installed";
    }
    tool_run capture(const std::vector<std::string>& arguments)
    {
        return run_tool(STANDIN_CAPTURE, arguments, dir);
    }
    // The list goes through a shell so that it can be redirected into encoders.txt, then is
    // searched for the name with a space on either side: flac must not be found inside a longer
    // word. The file stays in dir, so a test that compares the whole folder must not call this
    // first.
    bool ffmpeg_has(const std::string& encoder)
    {
        const tool_run run = run_tool("/bin/sh", {"-c", "ffmpeg -hide_banner -encoders > encoders.txt"}, dir);
        return run.status == 0 && file_bytes(dir + "/encoders.txt").find(" " + encoder + " ") != std::string::npos;
    }
    // "h264 aac mov,mp4,m4a,3gp,3g2,mj2": the streams' codecs, then the format.
    std::string probe(const std::string& video)
    {
        const tool_run run = run_tool(find_program("ffprobe"),
                                      {"-v", "error", "-show_entries", "stream=codec_name:format=format_name", "-of",
                                       "default=nw=1:nk=1", "-o", "probe.txt", video},
                                      dir);
        if (run.status != 0)
            return run.errors;
        std::istringstream lines(file_bytes(dir + "/probe.txt"));
        // Removed at once, since the streaming test compares the whole folder after probing.
        std::remove((dir + "/probe.txt").c_str());
        std::string line, all;
        while (std::getline(lines, line))
            all += (all.empty() ? "" : " ") + line;
        return all;
    }
};

TEST_F(capture_codecs, each_codec_comes_in_its_container_with_the_sound_that_fits)
{
    struct row {
        const char* codec;
        const char* file;
        const char* encoder;
        const char* probed;
    };
    // Two rows write clip.mp4 and two clip.mkv into the same folder, so the run below needs -y to
    // replace the earlier codec's file.
    const row rows[] = {
        {"h264", "clip.mp4", "libx264", "h264 aac mov,mp4,m4a,3gp,3g2,mj2"},
        {"h265", "clip.mkv", "libx265", "hevc aac matroska,webm"},
        {"vp9", "clip.webm", "libvpx-vp9", "vp9 opus matroska,webm"},
        {"av1", "clip.mp4", "libsvtav1", "av1 aac mov,mp4,m4a,3gp,3g2,mj2"},
        {"ffv1", "clip.mkv", "ffv1", "ffv1 flac matroska,webm"},
        {"prores", "clip.mov", "prores_ks", "prores pcm_s16le mov,mp4,m4a,3gp,3g2,mj2"},
    };
    for (const row& r : rows) {
        // A codec whose encoder is absent still tests something: the tool has to refuse with
        // status 1 and name the encoder. Nothing is encoded then, so the tiny size does no harm.
        if (!ffmpeg_has(r.encoder)) {
            const tool_run refused = capture({"--size", "32x24", "--to", "1", "--codec", r.codec, "-o", r.file});
            EXPECT_EQ(refused.status, 1) << r.codec;
            EXPECT_NE(refused.errors.find(std::string("this ffmpeg has no ") + r.encoder), std::string::npos)
                << refused.errors;
            continue;
        }
        // SVT-AV1 takes nothing under 64 pixels a side.
        const tool_run run = capture({"--size", "96x72", "--from", "0.5", "--to", "2.5", "--codec", r.codec, "-o",
                                      r.file, "-y"});
        ASSERT_EQ(run.status, 0) << r.codec << ": " << run.errors;
        EXPECT_EQ(probe(r.file), r.probed) << r.codec;
        const auto spans = stream_spans(dir, r.file);
        ASSERT_EQ(spans.size(), 2u) << r.codec;
        // WebM and Matroska keep times in whole milliseconds.
        EXPECT_NEAR(spans[1].end - spans[1].start, 2.0, 2e-3) << r.codec << " video";
        EXPECT_EQ(run.errors.find("Svt["), std::string::npos) << "the encoder's chatter: " << run.errors;
        // The audio span is the first and the video span the second, and the sound's end is
        // measured from the first video frame. The tolerance is wide because sound is coded in
        // blocks: 1024 samples of AAC at 44.1 kHz last about 23 ms, within the 30 ms allowed.
        EXPECT_NEAR(spans[0].end - spans[1].start, 2.0, 0.03) << r.codec << " audio";
    }
}

TEST_F(capture_codecs, an_encoder_this_ffmpeg_lacks_is_named_before_anything_is_drawn)
{
    // An ffmpeg that knows only one encoder.
    const std::string bin = dir + "/bin";
    ASSERT_EQ(run_tool("/bin/mkdir", {"-p", bin}, dir).status, 0);
    {
        // The inner block closes the script before it is run. Until then its text may sit in the
        // stream's buffer, and Linux refuses to execute a file that is open for writing.
        std::ofstream script(bin + "/ffmpeg");
        // Prints the same two lines whatever it is asked, so libvpx-vp9 is missing from the
        // answer.
        script << "#!/bin/sh\necho ' V....D libx264              libx264 H.264'\necho ' A..... aac   AAC'\n";
    }
    ASSERT_EQ(run_tool("/bin/chmod", {"755", bin + "/ffmpeg"}, dir).status, 0);
    const char* path = std::getenv("PATH");
    const tool_run run = run_tool(STANDIN_CAPTURE, {"--codec", "vp9", "-o", "clip.webm"}, dir,
                                  {{"PATH", bin + ":" + (path ? path : "")}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("this ffmpeg has no libvpx-vp9 encoder, which --codec vp9 in .webm needs"),
              std::string::npos)
        << run.errors;
    // ERROR in the output is taken as the sign that the demo was started, so its absence shows
    // that the encoder was looked up first.
    EXPECT_EQ(run.errors.find("ERROR"), std::string::npos) << "the demo ran: " << run.errors;
}

TEST_F(capture_codecs, the_lossless_master_carries_the_music_sample_for_sample)
{
    if (!ffmpeg_has("ffv1") || !ffmpeg_has("flac"))
        GTEST_SKIP() << "this ffmpeg has no FFV1 or FLAC encoder";
    // The same stretch as a master and as frames with music.wav, which is the
    // MP3 decoded from the first frame's moment on.
    ASSERT_EQ(capture({"--size", "16x12", "--from", "0.5", "--to", "2", "--codec", "ffv1", "-o", "master.mkv"}).status,
              0);
    ASSERT_EQ(capture({"--size", "16x12", "--from", "0.5", "--to", "2", "--frames", "frames"}).status, 0);
    const tool_run decoded = run_tool(find_program("ffmpeg"),
                                      {"-v", "error", "-i", "master.mkv", "-map", "0:a", "-c:a", "pcm_s16le", "-y",
                                       "master.wav"},
                                      dir);
    ASSERT_EQ(decoded.status, 0) << decoded.errors;
    std::vector<int> master, music;
    int master_rate = 0, music_rate = 0;
    ASSERT_TRUE(read_wav(dir + "/master.wav", &master, &master_rate));
    ASSERT_TRUE(read_wav(dir + "/frames/music.wav", &music, &music_rate));
    EXPECT_EQ(master_rate, music_rate);
    // Has to stop the test on a mismatch, because the loop below indexes music by master's length.
    ASSERT_EQ(master.size(), music.size());
    // The marker's onset, 500 ms in, at the same sample; no sample apart by
    // more than the two decoders' rounding.
    EXPECT_EQ(first_loud_sample(master), first_loud_sample(music));
    int worst = 0;
    for (std::size_t i = 0; i < master.size(); ++i)
        worst = std::max(worst, std::abs(master[i] - music[i]));
    EXPECT_LE(worst, 2);
}

TEST_F(capture_codecs, the_video_streams_to_standard_output_as_matroska)
{
    // As a user pipes it: quiradel-capture -o - | ffmpeg -i - ...
    const std::string line = std::string("'") + STANDIN_CAPTURE +
                             "' --size 32x24 --to 1.5 -o - | ffmpeg -v error -i - -c copy -y piped.mkv";
    // A shell pipeline reports the status of its last command, so 0 here speaks for ffmpeg. The
    // capture's part is judged by the codecs and the 1.5 s span below.
    const tool_run run = run_tool("/bin/sh", {"-c", line}, dir);
    ASSERT_EQ(run.status, 0) << run.errors;
    // The tool's messages have to go to standard error, as standard output carries the Matroska
    // stream and text in it would spoil the video.
    EXPECT_NE(run.errors.find("to standard output"), std::string::npos) << run.errors;
    EXPECT_EQ(probe("piped.mkv"), "h264 aac matroska,webm");
    const auto spans = stream_spans(dir, "piped.mkv");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[1].end - spans[1].start, 1.5, 1e-3);
    EXPECT_FALSE(have_program(dir + "/-")) << "a file named -";
    // Lists the folder exactly: the music and ffmpeg's copy, with no temporary file left by the
    // stream.
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{"piped.mkv", "quiradel.mp3"}));
}

TEST_F(capture_codecs, n_keeps_an_existing_video_and_stops_at_once)
{
    { std::ofstream(dir + "/clip.mp4") << "an earlier video"; }
    const tool_run run = capture({"--size", "16x12", "--to", "0.5", "-n", "-o", "clip.mp4"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("clip.mp4 already exists, and -n keeps it"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("ERROR"), std::string::npos) << "the demo ran: " << run.errors;
    EXPECT_EQ(file_bytes(dir + "/clip.mp4"), "an earlier video");
    const tool_run fresh = capture({"--size", "16x12", "--to", "0.5", "-n", "-o", "new.mp4"});
    EXPECT_EQ(fresh.status, 0) << fresh.errors;
}

TEST_F(capture_codecs, quiet_says_nothing_but_errors_and_verbose_passes_ffmpeg_s_own_words)
{
    const tool_run quiet = capture({"--size", "16x12", "--to", "0.5", "-q", "-o", "quiet.mp4"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.errors, "");
    // The same command again, now with quiet.mp4 left by the first run: without -y an existing
    // file is an error, and -q must still let errors through.
    const tool_run failing = capture({"--size", "16x12", "--to", "0.5", "-q", "-o", "quiet.mp4"});
    EXPECT_EQ(failing.status, 1);
    EXPECT_NE(failing.errors.find("already exists"), std::string::npos) << failing.errors;
    const tool_run verbose = capture({"--size", "16x12", "--to", "0.5", "-v", "-o", "verbose.mp4"});
    EXPECT_EQ(verbose.status, 0);
    EXPECT_NE(verbose.errors.find("Output #0, mp4"), std::string::npos) << verbose.errors;
    // The speed, to compare, in frames per second and against real time.
    EXPECT_NE(verbose.errors.find(" frames/s, "), std::string::npos) << verbose.errors;
    EXPECT_NE(verbose.errors.find("x real time)"), std::string::npos) << verbose.errors;
}

} // namespace
