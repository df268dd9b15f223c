// The sound library's argument rules and its last error (sound_rules.h).
#include "platform/common/sound_rules.h"

namespace sound_rules {

namespace {

// Checks the arguments of sound calls and keeps one error code. The refusal functions only return
// a code; storing it is a separate step through note_error, and last_error reads it without
// clearing it.
constexpr int lowest_rate = 8000;
constexpr int highest_rate = 192000;
constexpr int most_channels = 1024;

int error_code = sound_error_none;

} // namespace

int init_refusal(bool initialised, int mix_rate, int max_channels)
{
    // Tested first, so a second init reports busy even when its rate is bad as well.
    if (initialised)
        return sound_error_busy;
    if (mix_rate < lowest_rate || mix_rate > highest_rate || max_channels < 1 ||
        max_channels > most_channels)
        return sound_error_invalid_param;
    return sound_error_none;
}

int open_refusal(bool initialised, const char* name)
{
    if (!initialised)
        return sound_error_uninitialized;
    return name ? sound_error_none : sound_error_invalid_param;
}

int play_refusal(bool initialised, const void* stream, int channel, int channels)
{
    if (!initialised)
        return sound_error_uninitialized;
    // With 32 channels, -1 to 31 pass and 32 is refused; with 0 channels only -1 passes.
    if (!stream || channel < -1 || channel >= channels)
        return sound_error_invalid_param;
    return sound_error_none;
}

int song_play_refusal(bool initialised, const void* song)
{
    if (!initialised)
        return sound_error_uninitialized;
    return song ? sound_error_none : sound_error_invalid_param;
}

void note_error(int code)
{
    error_code = code;
}

int last_error()
{
    return error_code;
}

} // namespace sound_rules
