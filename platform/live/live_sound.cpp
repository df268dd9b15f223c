// The live sound library: the calls the music track makes, on SDL2 audio.
// FSOUND_Init opens the output device at the mixing rate; streams (MPEG
// through libmpg123, WAV through SDL) and module songs (libopenmpt) are
// opened and checked by name, and play in the background from one call.
// Failures leave their code for FSOUND_GetError: 2 nothing initialised yet,
// 1 initialised twice, 3 no output device, 9/10/11 a file that is not there,
// not of its kind, or broken, 15 a bad argument, 18 no free channel.
// Limits: the open mode and the init flags are taken but not looked at; there
// is no stop, pause, seek or close. Runs on the main thread; the mixing is in
// live_sound_mixer.cpp.
// Depends on SDL2, and the sound file readers.
#include "platform/common/failure_cause.h"
#include "platform/live/live_sound.h"
#include "platform/live/sdl_video.h"
#include "platform/sound_library.h"

#include <unistd.h>

#include <cstring>
#include <string>

struct FSOUND_STREAM {
    live::voice* voice;
};

struct FMUSIC_MODULE {
    live::voice* voice;
};

namespace {

int last_error = sound_error_none;

constexpr int lowest_rate = 8000;
constexpr int highest_rate = 192000;
constexpr int most_channels = 1024;

template <typename T>
T failed(int code, T result)
{
    last_error = code;
    return result;
}

// A source and its voice, or null with the code left for FSOUND_GetError.
live::voice* open_voice(const char* name, sound_file::kind what)
{
    if (!live::sound_device_open())
        return failed<live::voice*>(sound_error_uninitialized, nullptr);
    if (!name)
        return failed<live::voice*>(sound_error_invalid_param, nullptr);
    int error = 0;
    sound_file::source* source = sound_file::open(what, name, live::sound_device_rate(), &error);
    if (!source) {
        if (error == sound_error_file_not_found) {
            char here[4096] = "the working directory";
            if (!getcwd(here, sizeof here))
                here[0] = '\0';
            const char* why = sound_file::why_unreadable(name);
            if (!why || std::strcmp(why, "no such file") == 0)
                note_failure_cause(std::string("quiradel: there is no \"") + name + "\" in " + here +
                                   ": the demo reads its files from the folder it is started in; "
                                   "start it from its run folder (build/run) or with the installed "
                                   "launcher, quiradel");
            else
                note_failure_cause(std::string("quiradel: cannot read \"") + name + "\" in " +
                                   here + ": " + why);
        }
        return failed<live::voice*>(error, nullptr);
    }
    live::voice* made = live::make_voice(source);
    if (!made) {
        sound_file::close(source);
        return failed<live::voice*>(sound_error_file_format, nullptr);
    }
    return made;
}

FSOUND_STREAM* open_stream(const char* name, sound_file::kind what)
{
    live::voice* made = open_voice(name, what);
    return made ? new FSOUND_STREAM{made} : nullptr;
}

} // namespace

signed char FSOUND_Init(int mix_rate, int max_channels, unsigned int)
{
    if (live::sound_device_open())
        return failed<signed char>(sound_error_busy, 0);
    // The display is looked at first: without one, that is the first thing
    // said, before any sound driver's own complaints.
    live::video_ready();
    if (mix_rate < lowest_rate || mix_rate > highest_rate || max_channels < 1 ||
        max_channels > most_channels)
        return failed<signed char>(sound_error_invalid_param, 0);
    if (!live::open_sound_device(mix_rate, max_channels))
        return failed<signed char>(sound_error_init, 0);
    return 1;
}

FSOUND_STREAM* FSOUND_Stream_OpenMpeg(const char* name, unsigned int)
{
    return open_stream(name, sound_file::kind::mpeg);
}

FSOUND_STREAM* FSOUND_Stream_OpenWav(const char* name, unsigned int)
{
    return open_stream(name, sound_file::kind::wav);
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream)
{
    if (!live::sound_device_open())
        return failed(sound_error_uninitialized, -1);
    if (!stream || channel < -1 || channel >= live::channel_count())
        return failed(sound_error_invalid_param, -1);
    const int playing_on = live::play_on_channel(stream->voice, channel);
    if (playing_on < 0)
        return failed(sound_error_channel_alloc, -1);
    return playing_on;
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name)
{
    live::voice* made = open_voice(name, sound_file::kind::module);
    return made ? new FMUSIC_MODULE{made} : nullptr;
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* song)
{
    if (!live::sound_device_open())
        return failed<signed char>(sound_error_uninitialized, -1);
    if (!song)
        return failed<signed char>(sound_error_invalid_param, -1);
    live::play_song(song->voice);
    return 1;
}

int FSOUND_GetError()
{
    return last_error;
}
