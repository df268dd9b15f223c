// Reading and closing any sound file source, whatever its kind.
#include "platform/native/sound_file_parts.h"

#include <sys/stat.h>

#include <cstdio>

namespace sound_file {

// Routes each call on a sound source to the decoder its kind names, so a caller holds one pointer
// whatever the file is. The kind's opener calls back to check_exists before decoding anything and
// then builds the source; read and close pick the matching decoder member by that same kind. After
// close the pointer is dead.
int check_exists(const char* name)
{
    struct stat about {};
    // On Linux fopen can open a directory for reading, hence the regular-file test.
    if (!name || stat(name, &about) != 0 || !S_ISREG(about.st_mode))
        return not_found;
    std::FILE* file = std::fopen(name, "rb");
    if (!file)
        return not_found;
    std::fclose(file);
    return 0;
}

source* open(kind what, const char* name, int render_rate, int* error)
{
    switch (what) {
    case kind::mpeg:
        return open_mpeg(name, error);
    case kind::wav:
        return open_wav(name, error);
    case kind::module:
        return open_module(name, render_rate, error);
    }
    return nullptr;
}

int rate(const source* from)
{
    return from->rate;
}

int channels(const source* from)
{
    return from->channels;
}

int read(source* from, std::int16_t* out, int frames)
{
    if (frames <= 0)
        return 0;
    switch (from->what) {
    case kind::mpeg:
        return read_mpeg(from->mpeg, out, frames, from->channels);
    case kind::wav:
        return read_wav(from->wav, out, frames, from->channels);
    case kind::module:
        // Takes the rate, not the channel count: modules always render in stereo.
        return read_module(from->song, out, frames, from->rate);
    }
    return 0;
}

void close(source* from)
{
    if (!from)
        return;
    switch (from->what) {
    case kind::mpeg:
        close_mpeg(from->mpeg);
        break;
    case kind::wav:
        close_wav(from->wav);
        break;
    case kind::module:
        close_module(from->song);
        break;
    }
    delete from;
}

} // namespace sound_file
