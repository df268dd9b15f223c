/*
 * Runs argument lists through the capture tool's option parser and checks either the values it
 * fills in or the message it leaves. The tests go through parse, which builds the argc and argv
 * pair and hands the verdict, the options and the error back together. Accepted lines are checked
 * field by field, with times in whole milliseconds and the rate as a fraction. Refused ones come
 * from a table that pairs each line with a piece of its message.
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

parsed parse(std::vector<const char*> arguments)
{
    // The parser gets its list as main would, with the program's name first; without it the first
    // option would stand in that place.
    arguments.insert(arguments.begin(), "quiradel-capture");
    parsed result{};
    // Unlike main's argv, the array has no null pointer after its last entry, so the parser must
    // go by the count.
    result.ok = parse_capture_options(static_cast<int>(arguments.size()), arguments.data(),
                                      &result.options, &result.error);
    return result;
}

TEST(capture_options, defaults_are_a_720p_video_at_60_fps)
{
    const parsed p = parse({});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.width, 1280);
    EXPECT_EQ(p.options.height, 720);
    EXPECT_EQ(p.options.fps_num, 60u);
    EXPECT_EQ(p.options.fps_den, 1u);
    EXPECT_EQ(p.options.from_ms, 0);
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
    EXPECT_EQ(p.options.from_ms, 59500);
    EXPECT_EQ(p.options.to_ms, 61250);
    EXPECT_EQ(p.options.output, "out/clip.MKV");
}

TEST(capture_options, png_frames_take_odd_sizes)
{
    const parsed p = parse({"--frames", "shots", "--size", "101x77", "--fps", "24"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.frames_dir, "shots");
    // --frames also clears the default quiradel.mp4, so only one kind of output is set.
    EXPECT_TRUE(p.options.output.empty());
    EXPECT_EQ(p.options.width, 101);
}

TEST(capture_options, help_wins_over_everything_else)
{
    // 3x3 alone would be refused, as the default output is a video and wants even sides, yet
    // --help after it makes the line good.
    const parsed p = parse({"--size", "3x3", "--help"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.help);
    EXPECT_NE(std::string(capture_usage()).find("--frames DIR"), std::string::npos);
}

struct mistake {
    std::vector<const char*> arguments;
    const char* says;   // a piece of the message
};

TEST(capture_options, mistakes_are_named)
{
    // Some rows sit at the limits: 1.2345 is finer than a millisecond, 1/2 is less than one frame
    // a second, equal --from and --to would leave an empty stretch, and .mp4 has no name before
    // its ending.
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
        {{"-o", "clip.avi"}, "ending in .mp4, .mkv or .mov"},
        {{"-o", ".mp4"}, "ending in .mp4, .mkv or .mov"},
        {{"-o", ""}, "-o wants a file name"},
        {{"-o", "a.mp4", "--frames", "d"}, "choose a video or a folder"},
    };
    for (const auto& m : mistakes) {
        const parsed p = parse(m.arguments);
        std::string shown;
        for (const char* a : m.arguments)
            shown += std::string(a) + " ";
        EXPECT_FALSE(p.ok) << shown;
        EXPECT_NE(p.error.find(m.says), std::string::npos) << shown << "-> " << p.error;
    }
}

} // namespace
