// The music track on the fake sound library: what it asks of the library, in
// which order, and how each failure ends the demo.
#include "music/sound_track.h"

#include "platform/fake/fake_platform.h"
#include "platform/fake/fake_sound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs sound_track against the fake sound library, whose recorded calls, scripted results and
// message boxes are state shared by the whole process. SetUp clears that state before a test, and
// a test that loops over cases resets it again so that one case can't colour the next. A fatal
// error leaves the constructor as a fake::process_exit exception, which lets ending_message catch
// it, check the box and hand back its text while the test process goes on.
class sound_track_test : public testing::Test {
protected:
    void SetUp() override { fake::reset(); }

    // Constructs a track that must end the demo; gives the message shown.
    static std::string ending_message(const char* name, int type)
    {
        try {
            sound_track track(name, type);
        } catch (const fake::process_exit& exit) {
            // EXPECT_ and not ASSERT_, because a fatal assertion needs a function returning void
            // and this one returns a string.
            EXPECT_EQ(exit.code, 1u);
            const auto& boxes = fake::current().message_boxes;
            // A wrong count comes back as text, so the caller's comparison fails showing it, and
            // boxes[0] is never read from an empty list.
            if (boxes.size() != 1)
                return "(" + std::to_string(boxes.size()) + " message boxes)";
            EXPECT_EQ(boxes[0].caption, "ERROR!");
            EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL));
            return boxes[0].text;
        }
        // Reached when the constructor returned normally; it matches no expected message, so the
        // caller's comparison fails.
        return "(the demo went on)";
    }

    static std::vector<std::string> sound_calls() { return fake::sound_calls(); }
};

TEST_F(sound_track_test, opens_each_type_with_its_call)
{
    struct case_of {
        int type;
        const char* open_call;
    };
    const case_of cases[] = {
        {1, "FMUSIC_LoadSong(tune.xm)"},
        {2, "FSOUND_Stream_OpenMpeg(tune.xm, 43)"},
        {3, "FSOUND_Stream_OpenWav(tune.xm, 43)"},
    };
    for (const case_of& each : cases) {
        fake::reset();
        sound_track track("tune.xm", each.type);
        // Comparing the whole list checks that initialising comes before opening and that nothing
        // else is called on success. The name ends in .xm for all three types, so the type and not
        // the extension must pick the call.
        EXPECT_EQ(sound_calls(), (std::vector<std::string>{"FSOUND_Init(44100, 32, 0)", each.open_call}))
            << "type " << each.type;
        EXPECT_EQ(track.sound_type, each.type);
        EXPECT_STREQ(track.file_name, "tune.xm");
        EXPECT_EQ(track.song != nullptr, each.type == 1);
        EXPECT_EQ(track.stream != nullptr, each.type != 1);
        EXPECT_TRUE(fake::current().message_boxes.empty());
    }
}

TEST_F(sound_track_test, a_type_out_of_range_ends_the_demo_before_the_library_is_touched)
{
    // 4 and 0 lie just outside the valid range of 1 to 3.
    for (int type : {4, 0, -1}) {
        fake::reset();
        EXPECT_EQ(ending_message("quiradel.mp3", type), "internal error: not a valid sound type");
        EXPECT_TRUE(sound_calls().empty()) << "type " << type;
    }
}

TEST_F(sound_track_test, keeps_a_49_character_name_whole)
{
    // The longest name accepted: the characters take indices 0 to 48 and the terminator index 49.
    const std::string name(49, 'q');
    sound_track track(name.c_str(), 2);
    EXPECT_EQ(std::string(track.file_name), name);
    EXPECT_EQ(track.file_name[49], '\0');
    // Index 0 is FSOUND_Init, so the open call is at index 1.
    EXPECT_EQ(sound_calls()[1], "FSOUND_Stream_OpenMpeg(" + name + ", 43)");
}

TEST_F(sound_track_test, a_name_too_long_for_the_buffer_ends_the_demo_instead_of_overrunning_it)
{
    // 50 is the first length refused, as its terminator would need index 50.
    for (std::size_t length : {50u, 51u, 300u}) {
        fake::reset();
        const std::string name(length, 'q');
        EXPECT_EQ(ending_message(name.c_str(), 2),
                  "internal error: music file name longer than 49 characters");
        EXPECT_TRUE(sound_calls().empty()) << length << " characters";
    }
}

TEST_F(sound_track_test, each_library_failure_ends_the_demo_with_its_text)
{
    struct case_of {
        int type;
        const char* failing;
        int code;
        const char* text;
        // The complete expected order: a failed FSOUND_Init must not be followed by an open call,
        // and the error is asked for once, last.
        std::vector<std::string> calls;
    };
    // The text follows the code, not the call that failed: FSOUND_Init gives different messages
    // for 3 and 1. Matching is exact, down to the trailing space after "Not enough memory".
    const case_of cases[] = {
        {2, "FSOUND_Init", 3, "Error initializing output device.",
         {"FSOUND_Init(44100, 32, 0)", "FSOUND_GetError"}},
        {2, "FSOUND_Init", 1, "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.",
         {"FSOUND_Init(44100, 32, 0)", "FSOUND_GetError"}},
        {2, "FSOUND_Stream_OpenMpeg", 9, "File not found",
         {"FSOUND_Init(44100, 32, 0)", "FSOUND_Stream_OpenMpeg(quiradel.mp3, 43)", "FSOUND_GetError"}},
        {2, "FSOUND_Stream_OpenMpeg", 10, "Unknown file format",
         {"FSOUND_Init(44100, 32, 0)", "FSOUND_Stream_OpenMpeg(quiradel.mp3, 43)", "FSOUND_GetError"}},
        {2, "FSOUND_Stream_OpenMpeg", 11, "Error loading file",
         {"FSOUND_Init(44100, 32, 0)", "FSOUND_Stream_OpenMpeg(quiradel.mp3, 43)", "FSOUND_GetError"}},
        {3, "FSOUND_Stream_OpenWav", 12, "Not enough memory ",
         {"FSOUND_Init(44100, 32, 0)", "FSOUND_Stream_OpenWav(quiradel.mp3, 43)", "FSOUND_GetError"}},
        {1, "FMUSIC_LoadSong", 13, "The version number of this file format is not supported",
         {"FSOUND_Init(44100, 32, 0)", "FMUSIC_LoadSong(quiradel.mp3)", "FSOUND_GetError"}},
        {1, "FMUSIC_LoadSong", 20, "Unknown error",
         {"FSOUND_Init(44100, 32, 0)", "FMUSIC_LoadSong(quiradel.mp3)", "FSOUND_GetError"}},
    };
    for (const case_of& each : cases) {
        fake::reset();
        // Must follow the reset, which would otherwise clear the failure just set up.
        fake::fail_sound(each.failing, each.code);
        EXPECT_EQ(ending_message("quiradel.mp3", each.type), each.text) << each.failing << " " << each.code;
        EXPECT_EQ(sound_calls(), each.calls) << each.failing << " " << each.code;
    }
}

TEST_F(sound_track_test, a_plain_failure_of_the_device_says_so)
{
    // No error code is given here, unlike fail_sound, yet the text must be the one for code 3.
    fake::fail("FSOUND_Init");
    EXPECT_EQ(ending_message("quiradel.mp3", 2), "Error initializing output device.");
}

TEST_F(sound_track_test, any_nonzero_init_result_is_success)
{
    // -1 means failure for play, but for FSOUND_Init only zero does.
    fake::script_sound("FSOUND_Init", -1);
    sound_track track("quiradel.mp3", 2);
    EXPECT_TRUE(fake::current().message_boxes.empty());
    // Initialising and opening only; a third call would mean that the error had been asked for.
    EXPECT_EQ(sound_calls().size(), 2u);
}

TEST_F(sound_track_test, play_makes_exactly_one_library_call)
{
    struct case_of {
        int type;
        const char* call;
    };
    const case_of cases[] = {
        {1, "FMUSIC_PlaySong(song)"},
        {2, "FSOUND_Stream_Play(-1, stream)"},
        {3, "FSOUND_Stream_Play(-1, stream)"},
    };
    for (const case_of& each : cases) {
        fake::reset();
        sound_track track("quiradel.mp3", each.type);
        // The constructor has already recorded its own calls, so play is measured from here.
        const std::size_t before = sound_calls().size();
        EXPECT_EQ(track.play(), 1);
        const std::vector<std::string> calls = sound_calls();
        // Stops the test on a wrong count, so back() is read only from a list that has grown by
        // one.
        ASSERT_EQ(calls.size(), before + 1) << "type " << each.type;
        EXPECT_EQ(calls.back(), each.call);
    }
}

TEST_F(sound_track_test, play_fails_only_on_minus_one)
{
    struct case_of {
        int type;
        const char* call;
        int result;
        int played;
    };
    // Neither zero nor a negative sign is failure in itself: 0 and -2 count as played for both
    // kinds of sound. For songs, 255 must fail just as -1 does, since both have the low byte 0xFF,
    // while -2 has 0xFE and passes.
    const case_of cases[] = {
        {2, "FSOUND_Stream_Play", -1, 0},
        {2, "FSOUND_Stream_Play", 0, 1},
        {2, "FSOUND_Stream_Play", 31, 1},
        {3, "FSOUND_Stream_Play", -1, 0},
        {3, "FSOUND_Stream_Play", -2, 1},
        {1, "FMUSIC_PlaySong", -1, 0},
        {1, "FMUSIC_PlaySong", 0, 1},
        {1, "FMUSIC_PlaySong", 1, 1},
        {1, "FMUSIC_PlaySong", -2, 1},
        {1, "FMUSIC_PlaySong", 255, 0},   // -1 as an 8-bit value
    };
    for (const case_of& each : cases) {
        fake::reset();
        sound_track track("quiradel.mp3", each.type);
        fake::script_sound(each.call, each.result);
        EXPECT_EQ(track.play(), each.played) << each.call << " giving " << each.result;
        // A failed play is told by its return value alone; unlike a failed constructor, it shows
        // no box.
        EXPECT_TRUE(fake::current().message_boxes.empty());
    }
}

TEST_F(sound_track_test, play_on_a_track_of_no_type_does_nothing)
{
    sound_track track("quiradel.mp3", 2);
    // Set after construction, because the constructor would end the demo on type 0.
    track.sound_type = 0;
    const std::size_t before = sound_calls().size();
    // With no call made there is no -1 to see, so the result is still 1.
    EXPECT_EQ(track.play(), 1);
    EXPECT_EQ(sound_calls().size(), before);
}

} // namespace
