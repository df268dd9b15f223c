// What the sound file readers share among themselves: the source record, and
// each kind's reading and closing.
#pragma once

#include "platform/native/sound_file.h"

#include <cstdint>

namespace sound_file {

struct mpeg_decoder;
struct wav_samples;
struct module_song;

struct source {
    kind what;
    int rate;
    int channels;
    mpeg_decoder* mpeg;   // kind::mpeg
    wav_samples* wav;     // kind::wav
    module_song* song;    // kind::module
};

int read_mpeg(mpeg_decoder* from, std::int16_t* out, int frames, int channels);
int read_wav(wav_samples* from, std::int16_t* out, int frames, int channels);
int read_module(module_song* from, std::int16_t* out, int frames, int rate);

void close_mpeg(mpeg_decoder* from);
void close_wav(wav_samples* from);
void close_module(module_song* from);

} // namespace sound_file
