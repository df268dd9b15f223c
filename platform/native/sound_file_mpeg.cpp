// MPEG audio files through libmpg123: 16-bit samples at the file's own rate
// and channel count, without the encoder's delay and padding. Opening scans
// every frame, which is quick (the frames are parsed, not decoded) and tells a
// cut-off file from a whole one while the demo can still say so.
// Depends on libmpg123.
#include "platform/native/sound_file_parts.h"

#include <mpg123.h>

#include <cstddef>

namespace sound_file {

struct mpeg_decoder {
    mpg123_handle* handle;
};

namespace {

bool library_ready()
{
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

// Only 16-bit output, at whatever rate and channel count the file brings.
void ask_for_16_bit(mpg123_handle* handle)
{
    mpg123_format_none(handle);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
}

// The LAME/Info header, when there is one, announces how many frames follow
// (libmpg123 tells of it by knowing the encoder's delay).
bool length_announced(mpg123_handle* handle)
{
    long delay = -1;
    double unused = 0;
    return mpg123_getstate(handle, MPG123_ENC_DELAY, &delay, &unused) == MPG123_OK && delay >= 0;
}

int check_open(mpg123_handle* handle, const char* name, int* channels_out, long* rate_out)
{
    if (mpg123_open(handle, name) != MPG123_OK)
        return broken;
    int channel_count = 0;
    int encoding = 0;
    if (mpg123_getformat(handle, rate_out, &channel_count, &encoding) != MPG123_OK)
        return wrong_format;   // not one MPEG frame in it
    *channels_out = channel_count;
    const bool announced = length_announced(handle);
    const off_t announced_frames = mpg123_framelength(handle);
    if (mpg123_scan(handle) != MPG123_OK)
        return broken;
    if (announced && mpg123_framelength(handle) < announced_frames)
        return broken;         // ends before the frames its header promised
    return 0;
}

} // namespace

source* open_mpeg(const char* name, int* error)
{
    *error = check_exists(name);
    if (*error)
        return nullptr;
    if (!library_ready()) {
        *error = broken;
        return nullptr;
    }
    int code = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &code);
    if (!handle) {
        *error = broken;
        return nullptr;
    }
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    ask_for_16_bit(handle);

    int channel_count = 0;
    long sample_rate = 0;
    *error = check_open(handle, name, &channel_count, &sample_rate);
    if (*error) {
        mpg123_delete(handle);
        return nullptr;
    }
    return new source{kind::mpeg, static_cast<int>(sample_rate), channel_count,
                      new mpeg_decoder{handle}, nullptr, nullptr};
}

int read_mpeg(mpeg_decoder* from, std::int16_t* out, int frames, int channels)
{
    const std::size_t frame_bytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
    const std::size_t wanted = frame_bytes * static_cast<std::size_t>(frames);
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    std::size_t filled = 0;
    while (filled < wanted) {
        std::size_t done = 0;
        const int result = mpg123_read(from->handle, bytes + filled, wanted - filled, &done);
        filled += done;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            break;   // the end, or a file that broke off after all
        if (done == 0 && result == MPG123_OK)
            break;
    }
    return static_cast<int>(filled / frame_bytes);
}

void close_mpeg(mpeg_decoder* from)
{
    mpg123_close(from->handle);
    mpg123_delete(from->handle);
    delete from;
}

} // namespace sound_file
