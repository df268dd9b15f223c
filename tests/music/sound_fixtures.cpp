/*
 * Builds small sound files byte by byte or with LAME, and decodes, reads and measures PCM so that
 * tests can compare a sound library's output with an independent rendering. Each writer assembles
 * a whole file in memory and hands it to one routine that writes it out, and the readers load
 * whole files the same way. The measuring functions take interleaved samples and find the sounding
 * part first, so silence before and after the music does not count. They index by sample and
 * divide by the channel count to get frames, so the channel count passed in must match the data.
 */
#include "tests/music/sound_fixtures.h"

#include "tests/support/scratch_folder.h"

#include <lame/lame.h>
#include <libopenmpt/libopenmpt.h>
#include <mpg123.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixtures {

namespace {

// Low byte first, as WAV wants it whatever the machine: 44100 is 0xAC44 and goes out as 0x44,
// 0xAC. Bits above the sixteenth are dropped.
void put_u16(std::vector<unsigned char>& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value & 0xff));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

void put_u32(std::vector<unsigned char>& out, unsigned value)
{
    put_u16(out, value & 0xffff);
    put_u16(out, value >> 16);
}

void put_text(std::vector<unsigned char>& out, const char* text)
{
    out.insert(out.end(), text, text + std::strlen(text));
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened gives an empty vector and no error, so callers see a missing file
// as an empty one.
std::vector<unsigned char> read_bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Writes the plain 44-byte header and then the data, which must already be in file byte order.
void write_wav_data(const std::string& path, const std::vector<unsigned char>& data, int rate,
                    int channels, int bits)
{
    // Bytes per frame, from which the byte rate follows: 16-bit stereo at 44100 Hz has blocks of 4
    // bytes and 176400 bytes per second.
    const unsigned block = static_cast<unsigned>(channels * bits / 8);
    std::vector<unsigned char> out;
    put_text(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data chunk's head make the 36.
    put_u32(out, static_cast<unsigned>(36 + data.size()));
    put_text(out, "WAVEfmt ");
    put_u32(out, 16);
    put_u16(out, 1);   // PCM
    put_u16(out, static_cast<unsigned>(channels));
    put_u32(out, static_cast<unsigned>(rate));
    put_u32(out, static_cast<unsigned>(rate) * block);
    put_u16(out, block);
    put_u16(out, static_cast<unsigned>(bits));
    put_text(out, "data");
    put_u32(out, static_cast<unsigned>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    write_bytes(path, out);
}

bool sounds(std::int16_t sample)
{
    return sample != 0;
}

// The first sample that sounds, or the end.
std::size_t first_sounding(const pcm& samples)
{
    // This counts samples, not frames: in stereo, a silent left sample before a sounding right one
    // gives an odd index.
    std::size_t first = 0;
    while (first < samples.size() && !sounds(samples[first]))
        ++first;
    return first;
}

// Samples [first, last) from the first that sounds to the last that does.
struct sounding_span {
    std::size_t first, last;
};

sounding_span sounding(const pcm& samples)
{
    const std::size_t first = first_sounding(samples);
    std::size_t last = samples.size();
    // Stopping at first keeps the span valid for pure silence, where both ends equal the sample
    // count and the span is empty.
    while (last > first && !sounds(samples[last - 1]))
        --last;
    return {first, last};
}

} // namespace

// Channel c is shifted by 0.7 radians times c. Channel 0 therefore starts on a zero sample, while
// channel 1 starts at 12000 * sin(0.7), about 7731, so a stereo tone sounds from its first frame.
// The peak of 12000 stays well inside 16 bits.
pcm tone(int rate, int channels, double seconds, double hertz)
{
    const long frames = std::lround(seconds * rate);
    pcm out;
    out.reserve(static_cast<std::size_t>(frames * channels));
    const double pi = std::acos(-1.0);
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out.push_back(static_cast<std::int16_t>(std::lround(
                12000.0 * std::sin(2 * pi * hertz * static_cast<double>(i) / rate + 0.7 * c))));
    return out;
}

void write_wav(const std::string& path, const pcm& samples, int rate, int channels)
{
    std::vector<unsigned char> data;
    for (std::int16_t sample : samples)
        put_u16(data, static_cast<std::uint16_t>(sample));
    write_wav_data(path, data, rate, channels, 16);
}

// Keeps the high byte and moves it from -128..127 to 0..255, since 8-bit WAV is unsigned with
// silence at 128: 0 becomes 128, 12000 becomes 46 + 128 = 174.
void write_wav_8_bit(const std::string& path, const pcm& samples, int rate, int channels)
{
    std::vector<unsigned char> data;
    for (std::int16_t sample : samples)
        data.push_back(static_cast<unsigned char>((sample >> 8) + 128));
    write_wav_data(path, data, rate, channels, 8);
}

// The order matters to LAME: parameters are set before lame_init_params, the flush comes after the
// last samples, and the header frame can be had only after the flush and before lame_close.
void write_mp3(const std::string& path, const pcm& samples, int rate, int channels)
{
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 5);
    if (lame_init_params(lame) < 0)
        throw std::runtime_error("LAME refused the parameters");

    const int frames = static_cast<int>(samples.size()) / channels;
    // LAME's worst case is 1.25 bytes per frame plus 7200, and the rest leaves room for the flush.
    // 4410 frames give 5512 + 7200 + 16384 = 29096 bytes.
    std::vector<unsigned char> mp3(static_cast<std::size_t>(frames) * 5 / 4 + 7200 + 16384);
    int size = 0;
    pcm mono_right(samples);   // lame_encode_buffer wants both channel pointers
    if (channels == 2) {
        size = lame_encode_buffer_interleaved(lame, const_cast<short*>(samples.data()), frames,
                                              mp3.data(), static_cast<int>(mp3.size()));
    } else {
        size = lame_encode_buffer(lame, samples.data(), mono_right.data(), frames, mp3.data(),
                                  static_cast<int>(mp3.size()));
    }
    if (size < 0)
        throw std::runtime_error("LAME could not encode");
    const int tail = lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    mp3.resize(static_cast<std::size_t>(size + std::max(tail, 0)));
    // The header frame LAME left blank at the start, now that the count is known.
    unsigned char header[8192];
    const std::size_t header_size = lame_get_lametag_frame(lame, header, sizeof header);
    // The header overwrites the blank frame in place, so the length of the file does not change. A
    // size of 0 means that LAME has no such frame.
    if (header_size > 0 && header_size <= mp3.size())
        std::memcpy(mp3.data(), header, header_size);
    lame_close(lame);
    write_bytes(path, mp3);
}

// The parts must follow in this order, as the format has no offsets: 20 bytes of title, 31 sample
// headers of 30, 2 bytes, 128 positions and the "M.K." mark at offset 1080, then 1024 bytes of
// pattern and 32 of sample, 2140 in all.
void write_module(const std::string& path)
{
    std::vector<unsigned char> mod(20, 0);
    std::memcpy(mod.data(), "fixture", 7);
    constexpr unsigned sample_words = 16;   // 32 bytes: one square wave period
    for (int sample = 0; sample < 31; ++sample) {
        std::vector<unsigned char> header(30, 0);
        if (sample == 0) {
            header[22] = 0;
            header[23] = sample_words;   // length in words, big-endian
            header[25] = 48;             // volume
            // The loop start in bytes 26 and 27 stays 0, so a loop of 16 words covers all 32 bytes
            // and the note sounds on without end.
            header[29] = sample_words;   // loop the whole of it
        } else {
            header[29] = 1;              // no loop
        }
        mod.insert(mod.end(), header.begin(), header.end());
    }
    mod.push_back(1);     // one position
    mod.push_back(127);
    // All zeros: the one position plays pattern 0, and no higher number appears, so a player
    // expects a single pattern in the file.
    std::vector<unsigned char> order(128, 0);
    mod.insert(mod.end(), order.begin(), order.end());
    put_text(mod, "M.K.");

    // One pattern: a note on row 0, another on row 4, the song ends after row 7.
    std::vector<unsigned char> pattern(64 * 4 * 4, 0);
    // Rows hold four channels of 4 bytes each, so row 4, channel 1 starts at (4 * 4 + 1) * 4 = 68.
    auto cell = [&pattern](int row, int channel) { return &pattern[static_cast<std::size_t>((row * 4 + channel) * 4)]; };
    auto note = [&cell](int row, int channel, unsigned period, unsigned effect, unsigned parameter) {
        unsigned char* at = cell(row, channel);
        at[0] = static_cast<unsigned char>((period >> 8) & 0x0f);
        at[1] = static_cast<unsigned char>(period & 0xff);
        // The upper half of this byte is the sample number, here 1, and the lower half is the
        // effect. The first note, with period 214, becomes 0x00, 0xD6, 0x1F, 0x03.
        at[2] = static_cast<unsigned char>((1u << 4) | effect);
        at[3] = static_cast<unsigned char>(parameter);
    };
    note(0, 0, 214, 0xf, 3);     // C-3, speed 3
    note(4, 1, 170, 0x0, 0);     // E-3
    cell(7, 2)[2] = 0xd;         // pattern break: the song ends
    mod.insert(mod.end(), pattern.begin(), pattern.end());
    // Samples are signed bytes: 16 of 100, then 16 of -100, stored as 156.
    for (unsigned i = 0; i < sample_words * 2; ++i)
        mod.push_back(i < sample_words ? 100 : static_cast<unsigned char>(-100));
    write_bytes(path, mod);
}

void write_text(const std::string& path, const std::string& text)
{
    write_bytes(path, {text.begin(), text.end()});
}

void write_cut(const std::string& from, const std::string& to, std::size_t bytes)
{
    std::vector<unsigned char> data = read_bytes(from);
    // The smaller size is taken because resize would otherwise pad with zeros: asking for more
    // than the file holds copies it whole.
    data.resize(std::min(bytes, data.size()));
    write_bytes(to, data);
}

// Gives 0 for a file that is missing as well as for an empty one.
std::size_t file_size(const std::string& path)
{
    struct stat about {};
    return stat(path.c_str(), &about) == 0 ? static_cast<std::size_t>(about.st_size) : 0;
}

// When the file cannot be opened, the result is empty, *rate is 0 and *channels is left untouched,
// so callers should set it beforehand.
pcm decode_mp3(const std::string& path, int* rate, int* channels)
{
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the default formats first, so that only the 16-bit ones added below remain and the
    // samples can be read as int16_t.
    mpg123_format_none(handle);
    for (long each : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(handle, each, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    pcm out;
    long file_rate = 0;
    int encoding = 0;
    if (mpg123_open(handle, path.c_str()) == MPG123_OK &&
        mpg123_getformat(handle, &file_rate, channels, &encoding) == MPG123_OK) {
        std::int16_t chunk[4096];
        std::size_t done = 0;
        int result = MPG123_OK;
        do {
            result = mpg123_read(handle, chunk, sizeof chunk, &done);
            // Appended before the result is looked at, so samples that come with the end of the
            // file are kept. The count is in bytes, hence the division.
            out.insert(out.end(), chunk, chunk + done / sizeof(std::int16_t));
        } while (result == MPG123_OK || result == MPG123_NEW_FORMAT);
    }
    *rate = static_cast<int>(file_rate);
    mpg123_delete(handle);
    return out;
}

pcm render_module(const std::string& path, int rate)
{
    const std::vector<unsigned char> data = read_bytes(path);
    openmpt_module* song = openmpt_module_create_from_memory2(
        data.data(), data.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, nullptr, nullptr, nullptr);
    pcm out;
    if (!song)
        return out;
    // Dither would add noise to the 16-bit samples, and a comparison sample by sample needs a
    // repeatable rendering.
    openmpt_module_ctl_set_integer(song, "dither", 0);
    std::int16_t chunk[2 * 1000];
    std::size_t got = 0;
    // The count is in stereo frames, so twice as many samples are kept. It falls to 0 when the
    // song ends.
    while ((got = openmpt_module_read_interleaved_stereo(song, rate, 1000, chunk)) > 0)
        out.insert(out.end(), chunk, chunk + 2 * got);
    openmpt_module_destroy(song);
    return out;
}

pcm read_pcm(const std::string& path)
{
    const std::vector<unsigned char> bytes = read_bytes(path);
    // An odd byte at the end is dropped: 7 bytes give 3 samples. The copy takes them in the
    // machine's own byte order.
    pcm out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

long music_start(const pcm& written, const pcm& music, int channels)
{
    const std::size_t first_written = first_sounding(written);
    const std::size_t first_music = first_sounding(music);
    if (first_written == written.size() || first_music == music.size())
        return -1;
    const long frame_written = static_cast<long>(first_written) / channels;
    const long frame_music = static_cast<long>(first_music) / channels;
    // Takes off the music's own leading silence: if the output first sounds at frame 2500 and the
    // music at frame 500, the music began at 2000. Output that sounds earlier than the music could
    // gives -1. Only the first sounding frames are used, so a match must still be checked by the
    // caller.
    return frame_written >= frame_music ? frame_written - frame_music : -1;
}

long sounding_frames(const pcm& written, int channels)
{
    const auto [first, last] = sounding(written);
    return static_cast<long>(last / channels) - static_cast<long>(first / channels);
}

double crossing_rate(const pcm& written, int channels, int channel, int rate)
{
    const auto [first, last] = sounding(written);
    // Rounds down to the start of a frame before picking the channel, as the first sounding sample
    // may belong to another one.
    const std::size_t start = first / channels * channels + channel;
    long crossings = 0;
    // Zero counts as positive, so 5, 0, -5 is one crossing and 5, 0, 5 is none. A sine crosses
    // twice per period: 440 Hz gives about 880 per second.
    for (std::size_t i = start + channels; i < last; i += channels)
        if ((written[i - channels] < 0) != (written[i] < 0))
            ++crossings;
    const double seconds = static_cast<double>((last - start) / channels) / rate;
    return seconds > 0 ? static_cast<double>(crossings) / seconds : 0;
}

// The folder is made on the first call and shared by later ones, so tests in one program need
// different file names.
std::string scratch_dir()
{
    // Removed when the test program ends; a forked child leaves with _exit and
    // so never removes it under its parent.
    static const scratch_folder folder("quiradel-sound");
    return folder.path();
}

} // namespace fixtures
