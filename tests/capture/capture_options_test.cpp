/*
 * Checks how the capture tool's arguments become a filled capture_options or a refusal with a
 * message. The tests go through parse, which puts a program name in front, calls
 * parse_capture_options and hands back the verdict, the options and the message as one value.
 * Accepted command lines are compared field by field, in part from tables; refused ones are run
 * through a single table and matched by a piece of the message. The usage and version texts are
 * checked beside them, and the tests share no state.
 */
#include "tools/capture/capture_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct parsed {
    bool ok;
    capture_options options;
    std::string error;
};

// Takes the list by value, so putting the program name in front leaves the caller's table row
// unchanged and its arguments[1] still names the same word.
parsed parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "quiradel-capture");
    parsed result{};
    result.ok = parse_capture_options(static_cast<int>(arguments.size()), arguments.data(),
                                      &result.options, &result.error);
    return result;
}

TEST(capture_options, defaults_are_the_demo_s_own_4_3_shape_at_60_fps)
{
    const parsed p = parse({});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.width, 1440);
    EXPECT_EQ(p.options.height, 1080);
    EXPECT_EQ(p.options.frame_width(), 1440);
    EXPECT_EQ(p.options.frame_height(), 1080);
    EXPECT_EQ(p.options.supersample, 1);
    EXPECT_FALSE(p.options.overwrite);
    EXPECT_EQ(p.options.fps_num, 60u);
    EXPECT_EQ(p.options.fps_den, 1u);
    EXPECT_EQ(p.options.from_ms, 0);
    // -1 stands for no end given, which 0 could not say, being a time itself.
    EXPECT_EQ(p.options.to_ms, -1);
    EXPECT_EQ(p.options.output, "quiradel.mp4");
    EXPECT_TRUE(p.options.frames_dir.empty());
}

TEST(capture_options, values_are_read_as_given)
{
    const parsed p = parse({"--size", "640x360", "--fps", "60000/1001", "--from", "59.5", "--to",
                            "61.25", "-o", "out/clip.MKV"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.width, 640);
    EXPECT_EQ(p.options.height, 360);
    EXPECT_EQ(p.options.fps_num, 60000u);
    EXPECT_EQ(p.options.fps_den, 1001u);
    // Seconds are held as whole milliseconds: 59.5 becomes 59500.
    EXPECT_EQ(p.options.from_ms, 59500);
    EXPECT_EQ(p.options.to_ms, 61250);
    // The ending is matched without regard to case, but the name is kept as typed.
    EXPECT_EQ(p.options.output, "out/clip.MKV");
}

TEST(capture_options, png_frames_take_odd_sizes)
{
    const parsed p = parse({"--frames", "shots", "--size", "101x77", "--fps", "24"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.frames_dir, "shots");
    // A folder of frames takes the place of the video, so the default quiradel.mp4 must not be
    // filled in. For a video, 101x77 would be refused for its odd sides, as 1279x720 is in the
    // table of mistakes.
    EXPECT_TRUE(p.options.output.empty());
    EXPECT_EQ(p.options.width, 101);
}

TEST(capture_options, values_may_be_attached_with_an_equals_sign)
{
    const parsed p = parse({"--size=640x480", "--fps=24", "--from=1.5", "--to", "3", "--frames=out",
                            "--supersample=3", "-y"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.width, 640);
    EXPECT_EQ(p.options.height, 480);
    EXPECT_EQ(p.options.fps_num, 24u);
    EXPECT_EQ(p.options.from_ms, 1500);
    EXPECT_EQ(p.options.to_ms, 3000);
    EXPECT_EQ(p.options.frames_dir, "out");
    EXPECT_EQ(p.options.supersample, 3);
    EXPECT_TRUE(p.options.overwrite);
}

TEST(capture_options, a_pad_centres_the_largest_4_3_picture_that_fits)
{
    struct row {
        std::vector<const char*> arguments;
        int width, height, frame_width, frame_height;
    };
    // Without --size the picture is the largest 4:3 one inside the pad. In 1920x1080 the height
    // decides: 1080 * 4 / 3 = 1440. In 1080x1920 the width does: 1080 * 3 / 4 = 810. A --size
    // given as well is kept, so 640x480 stays small in 1280x720, and without --pad the frame
    // equals the picture.
    const row rows[] = {
        {{"--pad", "1920x1080"}, 1440, 1080, 1920, 1080},
        {{"--size", "1440x1080", "--pad", "1920x1080"}, 1440, 1080, 1920, 1080},
        {{"--pad", "1080x1920"}, 1080, 810, 1080, 1920},   // upright: bars above and below
        {{"--size", "640x480", "--pad", "1280x720"}, 640, 480, 1280, 720},
        {{"--pad", "1366x768"}, 1024, 768, 1366, 768},
        {{"--overwrite", "--size", "800x600"}, 800, 600, 800, 600},
    };
    for (const row& r : rows) {
        const parsed p = parse(r.arguments);
        // The failure label reads arguments[1], so a row added here needs at least two arguments.
        ASSERT_TRUE(p.ok) << r.arguments[1] << ": " << p.error;
        EXPECT_EQ(p.options.width, r.width) << r.arguments[1];
        EXPECT_EQ(p.options.height, r.height) << r.arguments[1];
        EXPECT_EQ(p.options.frame_width(), r.frame_width) << r.arguments[1];
        EXPECT_EQ(p.options.frame_height(), r.frame_height) << r.arguments[1];
    }
}

TEST(capture_options, version_and_help_are_answered_before_anything_else)
{
    // 3x3 has odd sides, which a video is refused for; --version comes after it and must still
    // win, so a complaint about the size must not end the parse first.
    const parsed version = parse({"--size", "3x3", "--version"});
    ASSERT_TRUE(version.ok) << version.error;
    EXPECT_TRUE(version.options.version);
    // rfind with position 0 can match only at the start, which makes this a test of the prefix and
    // leaves the minor version free.
    EXPECT_EQ(std::string(capture_version()).rfind("quiradel-capture 1.", 0), 0u) << capture_version();
    const std::string usage = capture_usage();
    for (const char* option : {"--pad WxH", "--supersample N", "-y, --overwrite", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(usage.find("Run it in the directory"), std::string::npos);
}

TEST(capture_options, help_wins_over_everything_else)
{
    const parsed p = parse({"--size", "3x3", "--help"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.help);
    EXPECT_NE(std::string(capture_usage()).find("--frames DIR"), std::string::npos);
}

struct mistake {
    std::vector<const char*> arguments;
    const char* says;   // a piece of the message
};

TEST(capture_options, the_codec_chooses_the_default_file_and_takes_its_own_quality_and_speed)
{
    struct row {
        std::vector<const char*> arguments;
        const char* output;
        const char* codec;
        int crf;
        const char* preset;
    };
    // A crf of -1 and an empty preset mean that none was given. The default file's ending follows
    // the codec, .webm for vp9 and .mkv for ffv1, while a name given with -o is kept as it is,
    // even the - for standard output.
    const row rows[] = {
        {{}, "quiradel.mp4", "h264", -1, ""},
        {{"--codec", "ffv1"}, "quiradel.mkv", "ffv1", -1, ""},
        {{"--codec", "prores", "--preset", "lt"}, "quiradel.mov", "prores", -1, "lt"},
        {{"--codec", "vp9", "--crf", "31"}, "quiradel.webm", "vp9", 31, ""},
        {{"--codec=av1", "--crf=40", "--preset=6", "-o", "x.MKV"}, "x.MKV", "av1", 40, "6"},
        {{"--codec", "h265", "--preset", "slow", "-o", "-"}, "-", "h265", -1, "slow"},
    };
    for (const row& r : rows) {
        const parsed p = parse(r.arguments);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.options.output, r.output);
        EXPECT_EQ(p.options.codec, r.codec);
        EXPECT_EQ(p.options.crf, r.crf);
        EXPECT_EQ(p.options.preset, r.preset);
    }
    const parsed flags = parse({"-n", "-q"});
    ASSERT_TRUE(flags.ok) << flags.error;
    EXPECT_TRUE(flags.options.never_overwrite);
    EXPECT_TRUE(flags.options.quiet);
    EXPECT_TRUE(parse({"--verbose"}).options.verbose);
    EXPECT_TRUE(parse({"-o", "-"}).options.to_stdout());
}

TEST(capture_options, mistakes_are_named)
{
    // Limits are tried just outside: 0 and 5 around a supersample of 1 to 4, and 52 past the h264
    // crf of 51. Times are kept in whole milliseconds, and 1.2345, with its fourth decimal, is
    // refused. 4096x3072 drawn at 3 times the size is 12288x9216, and both sides pass 8192. An end
    // equal to the start is refused like an earlier one.
    const mistake mistakes[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "1280"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "-2x720"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "99999x720"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "1280x720x3"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "1279x720"}, "even width and height, not 1279x720"},
        {{"--size", "1280x721", "-o", "a.mp4"}, "even width and height"},
        {{"--fps", "0"}, "--fps wants"},
        {{"--fps", "60/0"}, "--fps wants"},
        {{"--fps", "1/2"}, "--fps wants"},
        {{"--fps", "5000"}, "--fps wants"},
        {{"--fps", "sixty"}, "--fps wants"},
        {{"--fps", "60/"}, "--fps wants"},
        {{"--from", "-1"}, "--from wants seconds"},
        {{"--from", "1.2345"}, "--from wants seconds"},
        {{"--to", "abc"}, "--to wants seconds"},
        {{"--to", "1."}, "--to wants seconds"},
        {{"--from", "10", "--to", "10"}, "--to must come after --from"},
        {{"--from", "10", "--to", "5"}, "--to must come after --from"},
        {{"-o", "clip.avi"}, "ending in .mp4, .mkv, .mov or .webm"},
        {{"-o", ".mp4"}, "ending in .mp4, .mkv, .mov or .webm"},
        {{"-y", "-n"}, "-y and -n both given"},
        {{"-q", "--verbose"}, "-q and -v both given"},
        {{"--codec", "mpeg2"}, "--codec wants one of h264|h265|vp9|av1|ffv1|prores"},
        {{"--codec", "vp9", "-o", "a.mov"}, "--codec vp9 goes in .webm, .mkv or .mp4 files, not .mov"},
        {{"--codec", "ffv1", "-o", "a.mp4"}, "--codec ffv1 goes in .mkv files, not .mp4"},
        {{"--codec", "h264", "-o", "a.webm"}, "--codec h264 goes in .mp4, .mkv or .mov files, not .webm"},
        {{"--codec", "prores", "--crf", "10"}, "--codec prores takes no --crf: it is lossless"},
        {{"--crf", "52"}, "--crf for h264 runs from 0 (best) to 51; not 52"},
        {{"--crf", "x"}, "--crf wants a whole number"},
        {{"--preset", "quick"}, "--preset for h264 is one of ultrafast"},
        {{"--codec", "ffv1", "--preset", "fast"}, "--codec ffv1 takes no --preset"},
        {{"--frames", "d", "--codec", "h265"}, "--codec, --crf and --preset are for a video"},
        {{"-o", ""}, "-o wants a file name"},
        {{"-o", "a.mp4", "--frames", "d"}, "choose a video or a folder"},
        {{"--supersample", "0"}, "--supersample wants a whole number from 1 to 4"},
        {{"--supersample", "5"}, "--supersample wants a whole number from 1 to 4"},
        {{"--supersample=two"}, "--supersample wants"},
        {{"--size", "4096x3072", "--supersample", "3"}, "draws 12288x9216, more than 8192 a side"},
        {{"--pad", "1920"}, "--pad wants WIDTHxHEIGHT"},
        {{"--size", "1440x1080", "--pad", "1280x720"}, "--size 1440x1080 does not fit in --pad 1280x720"},
        {{"--pad", "1x1"}, "leaves no room for a picture"},
        {{"--pad", "1921x1080"}, "even width and height, not 1921x1080"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--size="}, "--size wants WIDTHxHEIGHT"},
    };
    for (const auto& m : mistakes) {
        const parsed p = parse(m.arguments);
        // The row's arguments joined by spaces, so a failure names the command line it came from.
        std::string shown;
        for (const char* a : m.arguments)
            shown += std::string(a) + " ";
        // The refusal alone would not do: a line turned down for some other mistake has ok false
        // as well, so the message is checked too.
        EXPECT_FALSE(p.ok) << shown;
        EXPECT_NE(p.error.find(m.says), std::string::npos) << shown << "-> " << p.error;
    }
}

} // namespace
