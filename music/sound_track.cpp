/*
 * Opens one music file and starts it on request. The constructor checks its arguments, initialises
 * the library, then fills either song or stream according to sound_type. Playback reads the same
 * field to pick the matching call, so the two must stay in step.
 */
#include "music/sound_track.h"

#include "platform/fatal_error.h"
#include "platform/sound_library.h"

#include <cstring>

sound_track* music = nullptr;

namespace {

constexpr unsigned int stream_open_mode = 43;
constexpr int any_free_channel = -1;

} // namespace

sound_track::sound_track(const char* name, int type) : song(nullptr), stream(nullptr), file_name{}
{
    if (type < 1 || type > 3)
        fatal_error("internal error: not a valid sound type");
    sound_type = type;
    // A name that does not fit the buffer would overrun it: say so instead.
    if (std::strlen(name) >= sizeof file_name)
        fatal_error("internal error: music file name longer than 49 characters");
    // The extra byte copies the terminator: a 49-character name fills all 50 bytes.
    std::memcpy(file_name, name, std::strlen(name) + 1);

    if (FSOUND_Init(44100, 32, 0) == 0)
        fatal_error(error_text(FSOUND_GetError()));

    if (sound_type == 1) {
        song = FMUSIC_LoadSong(file_name);
        if (!song)
            fatal_error(error_text(FSOUND_GetError()));
    } else {
        // Only 2 and 3 get this far, so whatever is not MPEG is WAV.
        stream = sound_type == 2 ? FSOUND_Stream_OpenMpeg(file_name, stream_open_mode)
                                 : FSOUND_Stream_OpenWav(file_name, stream_open_mode);
        if (!stream)
            fatal_error(error_text(FSOUND_GetError()));
    }
}

int sound_track::play()
{
    if (sound_type == 1)
        return FMUSIC_PlaySong(song) == -1 ? 0 : 1;
    // A successful start yields a channel number, so channel 0 counts as started too.
    if (sound_type == 2 || sound_type == 3)
        return FSOUND_Stream_Play(any_free_channel, stream) == -1 ? 0 : 1;
    return 1;
}
