// The live sound library with real files, played through SDL's disk audio
// driver: what the device is given is compared with the files' own samples.
// Each case runs the library in a child process of its own (the library is
// initialised once per process and writes one audio file).
#include "platform/sound_library.h"
#include "tests/music/sound_error_cases.h"
#include "tests/music/sound_fixtures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

using fixtures::pcm;

constexpr int device_rate = 44100;
constexpr int timed_out = 99;

// Runs `body` in a child process whose audio goes to `audio_file`; gives its
// exit code. The child leaves through exit(), as the demo does.
int in_child(const std::string& audio_file, const std::function<int()>& body,
             const char* driver = "disk")
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", audio_file.c_str(), 1);
        // Faster than real time, so that the tests are quick.
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        std::exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Waits (in the child) until the device has been given `bytes` more than it
// had when play was called; the main thread makes no library call meanwhile.
int wait_for_audio(const std::string& audio_file, std::size_t from, std::size_t bytes)
{
    for (int tries = 0; tries < 3000; ++tries) {
        if (fixtures::file_size(audio_file) >= from + bytes)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return timed_out;
}

// Opens and plays the file in a child and lets `seconds` of sound be written.
int play_in_child(const std::string& audio_file, int sound_type, const std::string& music,
                  double seconds)
{
    return in_child(audio_file, [&] {
        if (!FSOUND_Init(device_rate, 32, 0))
            return 100 + FSOUND_GetError();
        FSOUND_STREAM* stream = nullptr;
        FMUSIC_MODULE* song = nullptr;
        if (sound_type == 1)
            song = fixtures::keep(FMUSIC_LoadSong(music.c_str()));
        else if (sound_type == 2)
            stream = fixtures::keep(FSOUND_Stream_OpenMpeg(music.c_str(), 43));
        else
            stream = fixtures::keep(FSOUND_Stream_OpenWav(music.c_str(), 43));
        if (!song && !stream)
            return 100 + FSOUND_GetError();
        const std::size_t before = fixtures::file_size(audio_file);
        const bool started = song ? FMUSIC_PlaySong(song) == 1 : FSOUND_Stream_Play(-1, stream) == 0;
        if (!started)
            return 100 + FSOUND_GetError();
        return wait_for_audio(audio_file, before,
                              static_cast<std::size_t>(seconds * device_rate) * 4);
    });
}

class sound_live_test : public testing::Test {
protected:
    std::string dir = fixtures::scratch_dir();
    std::string audio_file = dir + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".pcm";
};

// The device is given the samples exactly, and silence after them.
void expect_played_exactly(const pcm& written, const pcm& music)
{
    const long start = fixtures::music_start(written, music, 2);
    ASSERT_GE(start, 0) << "no music written";
    ASSERT_GE(written.size(), static_cast<std::size_t>(start) * 2 + music.size() + 2 * 4096)
        << "the music was not written to its end";
    long differing = 0;
    for (std::size_t i = 0; i < music.size(); ++i)
        differing += written[static_cast<std::size_t>(start) * 2 + i] != music[i];
    EXPECT_EQ(differing, 0) << "of " << music.size() << " samples";
    EXPECT_EQ(fixtures::sounding_frames(written, 2), fixtures::sounding_frames(music, 2))
        << "silent after the music";
}

TEST_F(sound_live_test, plays_an_mp3_sample_for_sample)
{
    const std::string mp3 = dir + "/tone.mp3";
    fixtures::write_mp3(mp3, fixtures::tone(44100, 2, 0.6, 440), 44100, 2);
    int rate = 0;
    int channels = 0;
    const pcm decoded = fixtures::decode_mp3(mp3, &rate, &channels);
    ASSERT_EQ(rate, 44100);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(play_in_child(audio_file, 2, mp3, 1.2), 0);
    expect_played_exactly(fixtures::read_pcm(audio_file), decoded);
}

TEST_F(sound_live_test, plays_a_wav_sample_for_sample)
{
    const std::string wav = dir + "/tone.wav";
    const pcm samples = fixtures::tone(44100, 2, 0.4, 330);
    fixtures::write_wav(wav, samples, 44100, 2);
    ASSERT_EQ(play_in_child(audio_file, 3, wav, 0.9), 0);
    expect_played_exactly(fixtures::read_pcm(audio_file), samples);
}

TEST_F(sound_live_test, plays_a_module_song_once_as_libopenmpt_renders_it)
{
    const std::string mod = dir + "/tune.mod";
    fixtures::write_module(mod);
    const pcm rendered = fixtures::render_module(mod, device_rate);
    ASSERT_GT(fixtures::sounding_frames(rendered, 2), device_rate / 10);
    ASSERT_EQ(play_in_child(audio_file, 1, mod, static_cast<double>(rendered.size()) / 2 / device_rate + 0.5), 0);
    expect_played_exactly(fixtures::read_pcm(audio_file), rendered);
}

// Files at other rates or with one channel come out at the device's rate, in
// stereo, as long and as high as they were.
TEST_F(sound_live_test, converts_other_rates_and_mono_to_the_device)
{
    struct case_of {
        const char* label;
        int sound_type;
        int rate;
        int channels;
        bool eight_bit;
    };
    const case_of cases[] = {
        {"MP3 at 22050 Hz, mono", 2, 22050, 1, false},
        {"MP3 at 48000 Hz, stereo", 2, 48000, 2, false},
        {"WAV at 11025 Hz, mono, 8 bits", 3, 11025, 1, true},
        {"WAV at 32000 Hz, stereo", 3, 32000, 2, false},
    };
    const double seconds = 0.5;
    const double hertz = 500;
    for (const case_of& each : cases) {
        SCOPED_TRACE(each.label);
        const std::string file = dir + "/converted" + (each.sound_type == 2 ? ".mp3" : ".wav");
        const std::string out = audio_file + std::to_string(each.rate);
        const pcm samples = fixtures::tone(each.rate, each.channels, seconds, hertz);
        if (each.sound_type == 2)
            fixtures::write_mp3(file, samples, each.rate, each.channels);
        else if (each.eight_bit)
            fixtures::write_wav_8_bit(file, samples, each.rate, each.channels);
        else
            fixtures::write_wav(file, samples, each.rate, each.channels);
        ASSERT_EQ(play_in_child(out, each.sound_type, file, seconds + 0.5), 0);

        const pcm written = fixtures::read_pcm(out);
        const double expected_frames = seconds * device_rate;
        EXPECT_NEAR(static_cast<double>(fixtures::sounding_frames(written, 2)), expected_frames,
                    expected_frames * 0.02);
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_NEAR(fixtures::crossing_rate(written, 2, channel, device_rate), 2 * hertz, 2 * hertz * 0.02);
        if (each.channels == 1) {
            long unequal = 0;
            for (std::size_t i = 0; i + 1 < written.size(); i += 2)
                unequal += written[i] != written[i + 1];
            EXPECT_EQ(unequal, 0) << "one channel is played on both";
        }
    }
}

TEST_F(sound_live_test, refuses_each_bad_file_with_its_code)
{
    for (const fixtures::error_case& each : fixtures::make_error_cases(dir)) {
        const int code = in_child(audio_file, [&] {
            if (!FSOUND_Init(device_rate, 32, 0))
                return 100 + FSOUND_GetError();
            return fixtures::open_error(each.sound_type, each.file);
        });
        EXPECT_EQ(code, each.code) << each.label;
    }
}

TEST_F(sound_live_test, no_output_device_is_code_3)
{
    const int code = in_child(audio_file, [] {
        return FSOUND_Init(device_rate, 32, 0) ? 0 : FSOUND_GetError();
    }, "no-such-driver");
    EXPECT_EQ(code, 3);
}

TEST_F(sound_live_test, calls_out_of_turn_leave_their_codes)
{
    // Long enough to be still playing when the next call comes.
    const std::string mp3 = dir + "/order.mp3";
    fixtures::write_mp3(mp3, fixtures::tone(44100, 2, 3.0, 440), 44100, 2);
    struct case_of {
        const char* label;
        std::function<int()> body;
        int code;
    };
    const case_of cases[] = {
        {"opening before FSOUND_Init",
         [&] { return fixtures::keep(FSOUND_Stream_OpenMpeg(mp3.c_str(), 43)) ? 0 : FSOUND_GetError(); }, 2},
        {"playing before FSOUND_Init",
         [] { return FSOUND_Stream_Play(-1, nullptr) == -1 ? FSOUND_GetError() : 0; }, 2},
        {"a second FSOUND_Init",
         [] { return FSOUND_Init(device_rate, 32, 0) && !FSOUND_Init(device_rate, 32, 0) ? FSOUND_GetError() : 0; }, 1},
        {"a channel past the last",
         [&] {
             FSOUND_Init(device_rate, 4, 0);
             FSOUND_STREAM* stream = fixtures::keep(FSOUND_Stream_OpenMpeg(mp3.c_str(), 43));
             return FSOUND_Stream_Play(4, stream) == -1 ? FSOUND_GetError() : 0;
         }, 15},
        {"no channel left",
         [&] {
             FSOUND_Init(device_rate, 1, 0);
             FSOUND_STREAM* first = fixtures::keep(FSOUND_Stream_OpenMpeg(mp3.c_str(), 43));
             FSOUND_STREAM* second = fixtures::keep(FSOUND_Stream_OpenMpeg(mp3.c_str(), 43));
             if (FSOUND_Stream_Play(-1, first) != 0)
                 return 0;
             return FSOUND_Stream_Play(-1, second) == -1 ? FSOUND_GetError() : 0;
         }, 18},
    };
    for (const case_of& each : cases)
        EXPECT_EQ(in_child(audio_file, each.body), each.code) << each.label;
}

} // namespace
