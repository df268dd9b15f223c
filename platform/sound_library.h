// The sound library's calls that the music track makes. A stream or a module
// song is opened by name and played in the background from one call; failures
// leave a code that FSOUND_GetError returns.
#pragma once

struct FSOUND_STREAM;
struct FMUSIC_MODULE;

signed char FSOUND_Init(int mix_rate, int max_channels, unsigned int flags);
FSOUND_STREAM* FSOUND_Stream_OpenMpeg(const char* name, unsigned int mode);
FSOUND_STREAM* FSOUND_Stream_OpenWav(const char* name, unsigned int mode);
int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream);
FMUSIC_MODULE* FMUSIC_LoadSong(const char* name);
signed char FMUSIC_PlaySong(FMUSIC_MODULE* song);
int FSOUND_GetError();

// Error codes, as the library reports them.
enum {
    sound_error_none = 0,
    sound_error_busy = 1,
    sound_error_uninitialized = 2,
    sound_error_init = 3,
    sound_error_allocated = 4,
    sound_error_play = 5,
    sound_error_output_format = 6,
    sound_error_cooperative_level = 7,
    sound_error_create_buffer = 8,
    sound_error_file_not_found = 9,
    sound_error_file_format = 10,
    sound_error_file_bad = 11,
    sound_error_memory = 12,
    sound_error_version = 13,
    sound_error_invalid_mixer = 14,
    sound_error_invalid_param = 15,
    sound_error_no_eax = 16,
    sound_error_no_eax2 = 17,
    sound_error_channel_alloc = 18,
    sound_error_record = 19,
};
