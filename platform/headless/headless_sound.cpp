// Stand-in sound library for the headless backend: every call succeeds, and
// play records its moment on the virtual clock.
#include "platform/headless/headless_platform.h"
#include "platform/sound_library.h"
#include "platform/timer.h"

struct FSOUND_STREAM {};
struct FMUSIC_MODULE {};

namespace {
FSOUND_STREAM the_stream;
FMUSIC_MODULE the_song;
headless::music_record record;
}

const headless::music_record& headless::music_played()
{
    return record;
}

signed char FSOUND_Init(int, int, unsigned int) { return 1; }

FSOUND_STREAM* FSOUND_Stream_OpenMpeg(const char* name, unsigned int)
{
    record.file_name = name;
    record.sound_type = 2;
    return &the_stream;
}

FSOUND_STREAM* FSOUND_Stream_OpenWav(const char* name, unsigned int)
{
    record.file_name = name;
    record.sound_type = 3;
    return &the_stream;
}

int FSOUND_Stream_Play(int, FSOUND_STREAM*)
{
    record.playing = true;
    record.play_time = timeGetTime();
    return 1;
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name)
{
    record.file_name = name;
    record.sound_type = 1;
    return &the_song;
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE*)
{
    record.playing = true;
    record.play_time = timeGetTime();
    return 1;
}

int FSOUND_GetError() { return 0; }
