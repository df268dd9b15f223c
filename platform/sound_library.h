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
    FMOD_ERR_NONE = 0,
    FMOD_ERR_BUSY = 1,
    FMOD_ERR_UNINITIALIZED = 2,
    FMOD_ERR_INIT = 3,
    FMOD_ERR_ALLOCATED = 4,
    FMOD_ERR_PLAY = 5,
    FMOD_ERR_OUTPUT_FORMAT = 6,
    FMOD_ERR_COOPERATIVELEVEL = 7,
    FMOD_ERR_CREATEBUFFER = 8,
    FMOD_ERR_FILE_NOTFOUND = 9,
    FMOD_ERR_FILE_FORMAT = 10,
    FMOD_ERR_FILE_BAD = 11,
    FMOD_ERR_MEMORY = 12,
    FMOD_ERR_VERSION = 13,
    FMOD_ERR_INVALID_MIXER = 14,
    FMOD_ERR_INVALID_PARAM = 15,
    FMOD_ERR_NO_EAX = 16,
    FMOD_ERR_NO_EAX2 = 17,
    FMOD_ERR_CHANNEL_ALLOC = 18,
    FMOD_ERR_RECORD = 19,
};
