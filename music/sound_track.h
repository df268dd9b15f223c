// The demo's one piece of music, opened at start-up and started once.
#pragma once

struct FSOUND_STREAM;
struct FMUSIC_MODULE;

class sound_track {
public:
    FMUSIC_MODULE* song;    // sound type 1
    FSOUND_STREAM* stream;  // sound types 2 and 3
    char file_name[50];
    int sound_type;         // 1 module song, 2 MPEG stream, 3 WAV stream

    // Initialises the sound library and opens the file; every failure ends the
    // demo through fatal_error.
    sound_track(const char* name, int type);

    // Starts the music in the background: 1 started (or nothing to do), 0 refused.
    int play();
};

const char* error_text(int code);

extern sound_track* music;
