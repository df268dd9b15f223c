// Reading and closing any sound file source, whatever its kind.
#include "platform/common/sound_file_parts.h"

#include "platform/common/regular_file.h"

#include <cstdio>

namespace sound_file {

// Opens the file and closes it again, so a file that is there but may not be read is refused too,
// with the system's words; a null name gives "no file name".
const char* why_unreadable(const char* name)
{
    // As the pictures are opened: a FIFO under the name cannot hold the open.
    const char* why = nullptr;
    std::FILE* file = open_regular_file(name, nullptr, &why);
    if (!file)
        return why;
    std::fclose(file);
    return nullptr;
}

int check_exists(const char* name)
{
    // Whatever the reason, the code is the same 9: a directory or a denied permission counts as
    // not there.
    return why_unreadable(name) ? not_found : 0;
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
    // Reached only by a value outside the enum; *error is then left as it was.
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
        // Takes the rate where the other two take the channel count, since a module is rendered at
        // the rate chosen on opening, in stereo.
        return read_module(from->song, out, frames, from->rate);
    }
    return 0;
}

void close(source* from)
{
    // Null is accepted, so the result of a failed open can be passed here.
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
    // Last, because the decoder's handle is read from the source.
    delete from;
}

} // namespace sound_file
