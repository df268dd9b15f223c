// The sound library's rules that hold whatever plays the sound: which
// arguments each call refuses and with which code, and the code of the last
// failure that FSOUND_GetError gives back. Every backend's sound library keeps
// to them; what it does with a call that passes is its own.
// Depends on nothing but the port layer's sound header.
#pragma once

#include "platform/sound_library.h"

namespace sound_rules {

// The code a call's arguments are refused with, or sound_error_none when it
// may go on: 1 initialised twice, 2 nothing initialised yet, 15 a bad argument
// (a rate outside 8 to 192 kHz, no channel or more than 1024, no name, no
// stream or song, a channel that is not there).
int init_refusal(bool initialised, int mix_rate, int max_channels);
int open_refusal(bool initialised, const char* name);
int play_refusal(bool initialised, const void* stream, int channel, int channels);
int song_play_refusal(bool initialised, const void* song);

// Keeps code for FSOUND_GetError and gives back result, the failing call's answer.
void note_error(int code);
int last_error();
template <typename T>
T failed(int code, T result)
{
    note_error(code);
    return result;
}

} // namespace sound_rules
