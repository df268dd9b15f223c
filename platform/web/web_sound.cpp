// The web backend's sound library: the calls the music track makes, on Web
// Audio. The page decodes every MP3 and WAV file of the site with the
// browser's own decoder (decodeAudioData) as it arrives, its head first
// (web_music.js); opening a stream waits only until its head decodes, so the
// dialog does not wait for the whole music, and playing it starts it on the
// page's audio context once that runs (the click or Enter on the dialog's
// button wakes it), the rest joining as it comes. While it plays, the demo's
// clock is the music as heard (web_clock.cpp).
// Failures leave their code for FSOUND_GetError: 2 nothing initialised yet,
// 1 initialised twice, 9 a file that is not there, 10 one the browser cannot
// decode, 15 a bad argument. Module songs: browsers decode none, so
// FMUSIC_LoadSong finds every file foreign (10).
// Limits: the open mode and the init flags are not looked at; a stream plays once.
// Depends on the page's decoded sounds (web_page.h).
#include "platform/common/sound_rules.h"
#include "platform/sound_library.h"
#include "platform/timer.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"

#include <cstdio>
#include <string>

struct FSOUND_STREAM {
    std::string name;
    int channel;
};

struct FMUSIC_MODULE {};

namespace {

using sound_rules::failed;

bool initialised = false;
int channels = 0;
int channels_taken = 0;

bool file_there(const char* name)
{
    std::FILE* file = std::fopen(name, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

FSOUND_STREAM* open_stream(const char* name)
{
    if (const int refused = sound_rules::open_refusal(initialised, name))
        return failed<FSOUND_STREAM*>(refused, nullptr);
    switch (web::wait_for_sound(name)) {
    case web::sound_answer::missing:
        return failed<FSOUND_STREAM*>(sound_error_file_not_found, nullptr);
    case web::sound_answer::foreign:
        return failed<FSOUND_STREAM*>(sound_error_file_format, nullptr);
    case web::sound_answer::playable:
        break;
    }
    return new FSOUND_STREAM{name, -1};
}

} // namespace

signed char FSOUND_Init(int mix_rate, int max_channels, unsigned int)
{
    if (const int refused = sound_rules::init_refusal(initialised, mix_rate, max_channels))
        return failed<signed char>(refused, 0);
    initialised = true;
    channels = max_channels;
    return 1;
}

FSOUND_STREAM* FSOUND_Stream_OpenMpeg(const char* name, unsigned int)
{
    return open_stream(name);
}

FSOUND_STREAM* FSOUND_Stream_OpenWav(const char* name, unsigned int)
{
    return open_stream(name);
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream)
{
    if (const int refused = sound_rules::play_refusal(initialised, stream, channel, channels))
        return failed(refused, -1);
    if (stream->channel < 0) {
        if (channel < 0 && channels_taken == channels)
            return failed(sound_error_channel_alloc, -1);
        stream->channel = channel >= 0 ? channel : channels_taken++;
        const DWORD now = timeGetTime();
        web::note_music_start(now);
        web::play_sound(stream->name.c_str(), static_cast<long>(now));
    }
    return stream->channel;
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name)
{
    if (const int refused = sound_rules::open_refusal(initialised, name))
        return failed<FMUSIC_MODULE*>(refused, nullptr);
    web::wait_for_file(name);
    return failed<FMUSIC_MODULE*>(file_there(name) ? sound_error_file_format
                                                   : sound_error_file_not_found,
                                  nullptr);
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* song)
{
    if (const int refused = sound_rules::song_play_refusal(initialised, song))
        return failed<signed char>(refused, -1);
    return failed<signed char>(sound_error_play, -1);
}

int FSOUND_GetError()
{
    return sound_rules::last_error();
}
