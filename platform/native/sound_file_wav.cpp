// WAV files through SDL: loaded whole when opened (SDL reads every PCM and
// ADPCM kind it knows) and turned into 16-bit samples at the file's own rate
// and channel count.
// Depends on SDL2 (its WAV reader and format converter only; no subsystem).
#include "platform/native/sound_file_parts.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace sound_file {

struct wav_samples {
    std::vector<std::int16_t> samples;   // interleaved
    std::size_t next;                    // index of the next sample to read
};

namespace {

bool has_wave_header(const char* name)
{
    unsigned char head[12] = {};
    std::FILE* file = std::fopen(name, "rb");
    if (!file)
        return false;
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return got == sizeof head && std::memcmp(head, "RIFF", 4) == 0 &&
           std::memcmp(head + 8, "WAVE", 4) == 0;
}

// SDL's samples as 16-bit ones; false when SDL cannot convert them.
bool to_16_bit(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length,
               std::vector<std::int16_t>* samples)
{
    SDL_AudioCVT convert{};
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          spec.channels, spec.freq) < 0)
        return false;
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(work.data(), data, length);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0)
        return false;
    const std::size_t bytes = convert.needed ? static_cast<std::size_t>(convert.len_cvt) : length;
    samples->resize(bytes / sizeof(std::int16_t));
    std::memcpy(samples->data(), work.data(), samples->size() * sizeof(std::int16_t));
    return true;
}

} // namespace

source* open_wav(const char* name, int* error)
{
    *error = check_exists(name);
    if (*error)
        return nullptr;
    if (!has_wave_header(name)) {
        *error = wrong_format;
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(name, &spec, &data, &length)) {
        *error = broken;
        return nullptr;
    }
    auto* wav = new wav_samples{{}, 0};
    const bool converted = to_16_bit(spec, data, length, &wav->samples);
    SDL_FreeWAV(data);
    if (!converted || spec.channels == 0) {
        delete wav;
        *error = broken;
        return nullptr;
    }
    return new source{kind::wav, spec.freq, spec.channels, nullptr, wav, nullptr};
}

int read_wav(wav_samples* from, std::int16_t* out, int frames, int channels)
{
    const std::size_t per_frame = static_cast<std::size_t>(channels);
    const std::size_t left = (from->samples.size() - from->next) / per_frame;
    const std::size_t count = std::min(left, static_cast<std::size_t>(frames));
    std::copy_n(from->samples.begin() + static_cast<std::ptrdiff_t>(from->next), count * per_frame, out);
    from->next += count * per_frame;
    return static_cast<int>(count);
}

void close_wav(wav_samples* from)
{
    delete from;
}

} // namespace sound_file
