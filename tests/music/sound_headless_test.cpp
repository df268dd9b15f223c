// The headless sound library: files are checked as the live library checks
// them, nothing is played, and the moment of play is kept on the virtual clock.
#include "platform/headless/headless_platform.h"
#include "platform/sound_library.h"
#include "tests/music/sound_error_cases.h"
#include "tests/music/sound_fixtures.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Runs `body` in a child process with a library of its own; gives its exit code.
int in_child(const std::function<int()>& body)
{
    // Empties the stdio buffers before the fork, or the child would hold a second copy of text the
    // parent has yet to print.
    std::fflush(nullptr);
    const pid_t child = fork();
    // The child must leave here, or it would go on to run the remaining tests. Only the low 8 bits
    // of the body's value reach the parent, so codes must stay below 256.
    if (child == 0)
        std::_Exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    // A crash shows as a code of its own: signal 11 gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(sound_headless, refuses_each_bad_file_with_the_live_code)
{
    // The files are made once in the parent, before any fork, and each is then opened in a fresh
    // process, so no error or open library carries over from the case before.
    for (const fixtures::error_case& each : fixtures::make_error_cases(fixtures::scratch_dir())) {
        const int code = in_child([&] {
            // Adding 100 keeps a failed init apart from a failed open: code 15 from init would
            // come back as 115.
            if (!FSOUND_Init(44100, 32, 0))
                return 100 + FSOUND_GetError();
            return fixtures::open_error(each.sound_type, each.file);
        });
        EXPECT_EQ(code, each.code) << each.label;
    }
}

TEST(sound_headless, opening_before_init_is_code_2)
{
    const std::string mp3 = fixtures::scratch_dir() + "/early.mp3";
    fixtures::write_mp3(mp3, fixtures::tone(44100, 2, 0.1, 440), 44100, 2);
    // The file is a sound MP3, so the missing init is the one reason left for refusing it.
    EXPECT_EQ(in_child([&] { return fixtures::open_error(2, mp3); }), 2);
}

// The arguments every backend refuses, each with its code: a rate or a channel
// count out of range, a second init, no name, no stream or song, a channel
// that is not there.
TEST(sound_headless, refuses_bad_arguments_with_the_library_codes)
{
    const std::string mp3 = fixtures::scratch_dir() + "/arguments.mp3";
    fixtures::write_mp3(mp3, fixtures::tone(44100, 2, 0.1, 440), 44100, 2);
    struct argument_case {
        const char* label;
        std::function<bool()> call;   // true when it failed as it should
        int code;
    };
    // Range cases sit just outside the limit they test. Those that need a running library start it
    // themselves, and if that fails the && makes the call false, so it is not taken for the
    // expected refusal.
    const std::vector<argument_case> cases = {
        {"a rate below 8 kHz", [] { return FSOUND_Init(7999, 32, 0) == 0; }, 15},
        {"a rate above 192 kHz", [] { return FSOUND_Init(192001, 32, 0) == 0; }, 15},
        {"no channel", [] { return FSOUND_Init(44100, 0, 0) == 0; }, 15},
        {"1025 channels", [] { return FSOUND_Init(44100, 1025, 0) == 0; }, 15},
        {"a second init", [] { return FSOUND_Init(44100, 32, 0) == 1 && FSOUND_Init(44100, 32, 0) == 0; }, 1},
        {"no MPEG name", [] { return FSOUND_Init(44100, 32, 0) && !FSOUND_Stream_OpenMpeg(nullptr, 0); }, 15},
        {"no WAV name", [] { return FSOUND_Init(44100, 32, 0) && !FSOUND_Stream_OpenWav(nullptr, 0); }, 15},
        {"no module name", [] { return FSOUND_Init(44100, 32, 0) && !FMUSIC_LoadSong(nullptr); }, 15},
        {"no stream", [] { return FSOUND_Init(44100, 32, 0) && FSOUND_Stream_Play(-1, nullptr) == -1; }, 15},
        {"no song", [] { return FSOUND_Init(44100, 32, 0) && FMUSIC_PlaySong(nullptr) == -1; }, 15},
        {"channel 32 of 32", [&] {
             // 32 channels are numbered 0 to 31, so 32 is the first that is not there.
             return FSOUND_Init(44100, 32, 0) &&
                    FSOUND_Stream_Play(32, fixtures::keep(FSOUND_Stream_OpenMpeg(mp3.c_str(), 0))) == -1;
         }, 15},
        {"channel -2", [&] {
             // -1 is a valid argument, with which the last test plays its stream, so -2 is the
             // nearest negative number that must be refused.
             return FSOUND_Init(44100, 32, 0) &&
                    FSOUND_Stream_Play(-2, fixtures::keep(FSOUND_Stream_OpenMpeg(mp3.c_str(), 0))) == -1;
         }, 15},
        {"playing before init", [] { return FSOUND_Stream_Play(-1, nullptr) == -1; }, 2},
    };
    for (const argument_case& each : cases) {
        // 100 means that the call did not fail as it should. The error is read in the same child,
        // as the parent's library never saw the call.
        const int code = in_child([&] { return each.call() ? FSOUND_GetError() : 100; });
        EXPECT_EQ(code, each.code) << each.label;
    }
}

TEST(sound_headless, keeps_what_was_opened_and_when_it_was_played)
{
    const std::string mp3 = fixtures::scratch_dir() + "/kept.mp3";
    fixtures::write_mp3(mp3, fixtures::tone(44100, 2, 0.2, 440), 44100, 2);
    // The number returned tells which step failed, 1 to 5 in order, and 0 means that all held.
    const int code = in_child([&] {
        // Asked before init, in a process that has opened nothing: the record must start out
        // empty.
        if (headless::music_played().sound_type != 0 || headless::music_played().playing)
            return 1;
        if (!FSOUND_Init(44100, 32, 0))
            return 2;
        FSOUND_STREAM* stream = fixtures::keep(FSOUND_Stream_OpenMpeg(mp3.c_str(), 43));
        const headless::music_record& opened = headless::music_played();
        // Opening alone must already record the name and the type, but not count as playing.
        if (!stream || opened.file_name != mp3 || opened.sound_type != 2 || opened.playing)
            return 3;
        // The clock is set by hand just before the play, so the recorded time can be compared
        // exactly.
        headless::set_clock(123456);
        if (FSOUND_Stream_Play(-1, stream) != 0)
            return 4;
        const headless::music_record& played = headless::music_played();
        if (!played.playing || played.play_time != 123456 || played.file_name != mp3)
            return 5;
        return 0;
    });
    EXPECT_EQ(code, 0);
}

} // namespace
