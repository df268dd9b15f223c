// The live sound library's output: one SDL2 audio device, 16-bit stereo at the
// mixing rate, opened once and never closed before the process ends. SDL's
// audio thread calls the mixer, which decodes each playing voice just ahead of
// the device, converts it (rate and channels) with an SDL audio stream and
// adds the voices up; the main thread only takes the device lock to start a
// voice, so it never waits for decoding. A voice that has run out is silent.
// The music goes on while the main thread waits in a message box, and stops
// with the process (SDL_Quit, or the exit handler here when no window was
// made). Limits: voices are never stopped or rewound.
// Depends on SDL2 (audio), and the sound file readers.
#include "platform/common/failure_cause.h"
#include "platform/live/live_sound.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace live {

namespace {

constexpr int device_frames = 1024;       // about 23 ms at 44100 Hz
constexpr int decode_frames = 2048;       // decoded at a time for one voice
constexpr int most_source_channels = 8;   // what SDL's converter takes
constexpr int resampler_tail = 1024;      // frames, more than SDL 2 keeps back

struct mixer {
    SDL_AudioDeviceID device = 0;
    int rate = 0;
    std::vector<voice*> channels;   // null: free
    std::vector<voice*> songs;
    std::vector<int> sum;           // one callback's samples, added up
    std::vector<std::int16_t> part; // one voice's share of them
    std::vector<std::int16_t> decoded;
    std::vector<std::int16_t> silence;
};

// Made once and never freed: SDL's audio thread may use it until the very end.
mixer* output = nullptr;

// Decodes ahead until the converter holds what the device wants, then adds
// what it gives to the sum.
void mix_voice(mixer& into, voice& playing, int bytes)
{
    const int source_channels = sound_file::channels(playing.source);
    while (!playing.source_done && SDL_AudioStreamAvailable(playing.convert) < bytes) {
        const int got = sound_file::read(playing.source, into.decoded.data(), decode_frames);
        if (got > 0) {
            SDL_AudioStreamPut(playing.convert, into.decoded.data(),
                               got * source_channels * static_cast<int>(sizeof(std::int16_t)));
        } else {
            playing.source_done = true;
            // SDL 2's resampler keeps back its last few hundred input frames,
            // even from a flush; silence after the end brings them out.
            if (sound_file::rate(playing.source) != into.rate)
                SDL_AudioStreamPut(playing.convert, into.silence.data(),
                                   resampler_tail * source_channels * static_cast<int>(sizeof(std::int16_t)));
            SDL_AudioStreamFlush(playing.convert);
        }
    }
    const int got = std::max(SDL_AudioStreamGet(playing.convert, into.part.data(), bytes), 0);
    const int samples = got / static_cast<int>(sizeof(std::int16_t));
    for (int i = 0; i < samples; ++i)
        into.sum[i] += into.part[i];
    if (playing.source_done && got < bytes && SDL_AudioStreamAvailable(playing.convert) == 0)
        playing.finished = true;
}

void SDLCALL fill_device(void* user, Uint8* out, int bytes)
{
    mixer& into = *static_cast<mixer*>(user);
    const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    if (into.sum.size() < samples) {
        into.sum.resize(samples);
        into.part.resize(samples);
    }
    std::fill_n(into.sum.begin(), samples, 0);
    for (voice* playing : into.channels)
        if (playing && !playing->finished)
            mix_voice(into, *playing, bytes);
    for (voice* playing : into.songs)
        if (!playing->finished)
            mix_voice(into, *playing, bytes);
    auto* pcm = reinterpret_cast<std::int16_t*>(out);
    for (std::size_t i = 0; i < samples; ++i)
        pcm[i] = static_cast<std::int16_t>(std::clamp(into.sum[i], -32768, 32767));
}

// Without a window SDL_Quit is never registered: the device is closed here,
// before the libraries the decoders use are torn down.
void close_at_exit()
{
    if (output && SDL_WasInit(SDL_INIT_AUDIO))
        SDL_CloseAudioDevice(output->device);
}

// Which driver failed and how to play on anyway, for the error box's stderr.
void note_no_sound()
{
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver)
        driver = std::getenv("SDL_AUDIODRIVER");
    note_failure_cause(std::string("quiradel: the sound driver \"") + (driver ? driver : "(any)") +
                       "\" failed: " + SDL_GetError() +
                       "; with SDL_AUDIODRIVER=dummy the demo plays without sound");
}

} // namespace

bool open_sound_device(int rate, int channels)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        note_no_sound();
        return false;
    }
    auto* made = new mixer;
    made->rate = rate;
    made->channels.assign(static_cast<std::size_t>(channels), nullptr);
    made->songs.reserve(16);
    made->sum.resize(2 * device_frames);
    made->part.resize(2 * device_frames);
    made->decoded.resize(static_cast<std::size_t>(decode_frames) * most_source_channels);
    made->silence.assign(static_cast<std::size_t>(resampler_tail) * most_source_channels, 0);

    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = device_frames;
    wanted.callback = fill_device;
    wanted.userdata = made;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    made->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (made->device == 0) {
        note_no_sound();
        delete made;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    output = made;
    std::atexit(close_at_exit);
    SDL_PauseAudioDevice(output->device, 0);
    return true;
}

bool sound_device_open()
{
    return output != nullptr;
}

int sound_device_rate()
{
    return output ? output->rate : 0;
}

int channel_count()
{
    return output ? static_cast<int>(output->channels.size()) : 0;
}

voice* make_voice(sound_file::source* source)
{
    const int source_channels = sound_file::channels(source);
    if (source_channels < 1 || source_channels > most_source_channels)
        return nullptr;
    SDL_AudioStream* convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(source_channels),
                                                  sound_file::rate(source), AUDIO_S16SYS, 2,
                                                  output->rate);
    if (!convert)
        return nullptr;
    return new voice{source, convert, false, false, -1};
}

int play_on_channel(voice* stream, int channel)
{
    SDL_LockAudioDevice(output->device);
    auto& slots = output->channels;
    int chosen = -1;
    if (stream->channel >= 0 && slots[static_cast<std::size_t>(stream->channel)] == stream) {
        chosen = stream->channel;
    } else if (channel >= 0) {
        chosen = channel;
    } else {
        for (std::size_t i = 0; i < slots.size() && chosen < 0; ++i)
            if (!slots[i] || slots[i]->finished)
                chosen = static_cast<int>(i);
    }
    if (chosen >= 0) {
        slots[static_cast<std::size_t>(chosen)] = stream;
        stream->channel = chosen;
    }
    SDL_UnlockAudioDevice(output->device);
    return chosen;
}

void play_song(voice* song)
{
    SDL_LockAudioDevice(output->device);
    auto& songs = output->songs;
    if (std::find(songs.begin(), songs.end(), song) == songs.end())
        songs.push_back(song);
    SDL_UnlockAudioDevice(output->device);
}

} // namespace live
