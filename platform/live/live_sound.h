// What the live sound library's files share: the voices (an open stream or
// module song, converted to the device's format) and the mixer that plays them.
#pragma once

#include "platform/native/sound_file.h"

#include <SDL.h>

namespace live {

struct voice {
    sound_file::source* source;
    SDL_AudioStream* convert;   // source's rate and channels to the device's
    bool source_done;           // every frame decoded and handed to convert
    bool finished;              // and played: the voice is silent from now on
    int channel;                // the channel it plays on, -1 before it plays
};

// Opens the output device: 16-bit stereo at `rate`, running (silent until a
// voice plays), with `channels` stream channels. False, with SDL's reason on
// stderr, when there is no device.
bool open_sound_device(int rate, int channels);
bool sound_device_open();
int sound_device_rate();

// Makes a voice of an open source (null if SDL cannot convert its format).
voice* make_voice(sound_file::source* source);

// Puts a stream's voice on a channel (-1: the first free one); gives the
// channel, or -1 if none is free. A voice already on a channel stays there.
int play_on_channel(voice* stream, int channel);
int channel_count();
// Adds a module song's voice to what is playing.
void play_song(voice* song);

} // namespace live
