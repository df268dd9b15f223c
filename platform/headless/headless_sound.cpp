// The headless sound library: the calls the music track makes, with no output
// device. Files are opened and checked by the same readers as the live
// library's, so a missing, foreign or broken file fails with the same code;
// nothing is ever played. What was opened and the virtual time at which play
// was called are kept for the capture, which mixes the music in itself
// (headless::music_played).
// Failures leave their code for FSOUND_GetError: 2 nothing initialised yet,
// 1 initialised twice, 9/10/11 a file that is not there, not of its kind, or
// broken, 15 a bad argument. FSOUND_Init always finds its "device".
// Limits: one music record (the last file opened, the last play); the open
// mode and the init flags are not looked at.
// Depends on the sound file readers (libmpg123, SDL2's WAV reader, libopenmpt).
#include "platform/common/sound_rules.h"
#include "platform/native/sound_file.h"
#include "platform/headless/headless_platform.h"
#include "platform/sound_library.h"
#include "platform/timer.h"

#include <string>

struct FSOUND_STREAM {
    std::string name;
    int sound_type;
    int channel;
};

struct FMUSIC_MODULE {
    std::string name;
};

namespace {

headless::music_record record;
using sound_rules::failed;

bool initialised = false;
int mixing_rate = 0;
int channels = 0;
int channels_taken = 0;

// Opens and checks the file as the live library would, then lets it go.
bool check_file(const char* name, sound_file::kind what)
{
    if (const int refused = sound_rules::open_refusal(initialised, name))
        return failed(refused, false);
    int error = 0;
    sound_file::source* source = sound_file::open(what, name, mixing_rate, &error);
    if (!source)
        return failed(error, false);
    sound_file::close(source);
    return true;
}

FSOUND_STREAM* open_stream(const char* name, sound_file::kind what, int sound_type)
{
    if (!check_file(name, what))
        return nullptr;
    record.file_name = name;
    record.sound_type = sound_type;
    return new FSOUND_STREAM{name, sound_type, -1};
}

void played(const std::string& name, int sound_type)
{
    record.file_name = name;
    record.sound_type = sound_type;
    record.playing = true;
    record.play_time = timeGetTime();
}

} // namespace

const headless::music_record& headless::music_played()
{
    return record;
}

signed char FSOUND_Init(int mix_rate, int max_channels, unsigned int)
{
    if (const int refused = sound_rules::init_refusal(initialised, mix_rate, max_channels))
        return failed<signed char>(refused, 0);
    initialised = true;
    mixing_rate = mix_rate;
    channels = max_channels;
    return 1;
}

FSOUND_STREAM* FSOUND_Stream_OpenMpeg(const char* name, unsigned int)
{
    return open_stream(name, sound_file::kind::mpeg, 2);
}

FSOUND_STREAM* FSOUND_Stream_OpenWav(const char* name, unsigned int)
{
    return open_stream(name, sound_file::kind::wav, 3);
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream)
{
    if (const int refused = sound_rules::play_refusal(initialised, stream, channel, channels))
        return failed(refused, -1);
    if (stream->channel < 0) {
        // Nothing ever ends here, so channels are handed out in turn.
        if (channel < 0 && channels_taken == channels)
            return failed(sound_error_channel_alloc, -1);
        stream->channel = channel >= 0 ? channel : channels_taken++;
        played(stream->name, stream->sound_type);
    }
    return stream->channel;
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name)
{
    if (!check_file(name, sound_file::kind::module))
        return nullptr;
    record.file_name = name;
    record.sound_type = 1;
    return new FMUSIC_MODULE{name};
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* song)
{
    if (const int refused = sound_rules::song_play_refusal(initialised, song))
        return failed<signed char>(refused, -1);
    played(song->name, 1);
    return 1;
}

int FSOUND_GetError()
{
    return sound_rules::last_error();
}
