// Module songs through libopenmpt: the whole file is read when opened and the
// song rendered in stereo at the rate given then, without dither, played once
// to its end. libopenmpt's own messages are kept quiet.
// Depends on libopenmpt.
#include "platform/native/sound_file_parts.h"

#include <libopenmpt/libopenmpt.h>

#include <cstdio>
#include <vector>

namespace sound_file {

struct module_song {
    openmpt_module* song;
    std::vector<unsigned char> data;   // the file, kept while the song lives
};

namespace {

bool read_whole(const char* name, std::vector<unsigned char>* data)
{
    std::FILE* file = std::fopen(name, "rb");
    if (!file)
        return false;
    unsigned char chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        data->insert(data->end(), chunk, chunk + got);
    const bool whole = std::ferror(file) == 0;
    std::fclose(file);
    return whole;
}

} // namespace

source* open_module(const char* name, int render_rate, int* error)
{
    *error = check_exists(name);
    if (*error)
        return nullptr;
    auto* song = new module_song{nullptr, {}};
    if (!read_whole(name, &song->data)) {
        delete song;
        *error = broken;
        return nullptr;
    }
    const int probe = openmpt_probe_file_header(
        OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, song->data.data(), song->data.size(),
        song->data.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr,
        nullptr, nullptr);
    if (probe != OPENMPT_PROBE_FILE_HEADER_RESULT_SUCCESS) {
        delete song;
        *error = wrong_format;
        return nullptr;
    }
    song->song = openmpt_module_create_from_memory2(
        song->data.data(), song->data.size(), openmpt_log_func_silent, nullptr,
        openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
    if (!song->song) {
        delete song;
        *error = broken;
        return nullptr;
    }
    // Without dither the same song gives the same samples however the
    // device cuts it into buffers.
    openmpt_module_ctl_set_integer(song->song, "dither", 0);
    return new source{kind::module, render_rate, 2, nullptr, nullptr, song};
}

int read_module(module_song* from, std::int16_t* out, int frames, int rate)
{
    int filled = 0;
    while (filled < frames) {
        const std::size_t got = openmpt_module_read_interleaved_stereo(
            from->song, rate, static_cast<std::size_t>(frames - filled), out + 2 * filled);
        if (got == 0)
            break;
        filled += static_cast<int>(got);
    }
    return filled;
}

void close_module(module_song* from)
{
    openmpt_module_destroy(from->song);
    delete from;
}

} // namespace sound_file
