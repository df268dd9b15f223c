// Stand-in sound library for the headless backend: every call succeeds.
#include "platform/sound_library.h"

struct FSOUND_STREAM {};
struct FMUSIC_MODULE {};

namespace {
FSOUND_STREAM the_stream;
FMUSIC_MODULE the_song;
}

signed char FSOUND_Init(int, int, unsigned int) { return 1; }
FSOUND_STREAM* FSOUND_Stream_OpenMpeg(const char*, unsigned int) { return &the_stream; }
FSOUND_STREAM* FSOUND_Stream_OpenWav(const char*, unsigned int) { return &the_stream; }
int FSOUND_Stream_Play(int, FSOUND_STREAM*) { return 1; }
FMUSIC_MODULE* FMUSIC_LoadSong(const char*) { return &the_song; }
signed char FMUSIC_PlaySong(FMUSIC_MODULE*) { return 1; }
int FSOUND_GetError() { return 0; }
