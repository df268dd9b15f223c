/*
 * Turns a stretch of an MP3 into a 16-bit PCM WAV, with a decoder handle of its own for each call.
 * Times in milliseconds become counts of sample frames first, and write_music_wav then works
 * through silence before the music, decoded blocks less the part to skip, and silence after it.
 * The header is written twice, as a placeholder and then with the real size, and the file gets its
 * final name last. music_wav_bytes must keep the same rounding and sizes as write_music_wav,
 * because frames_target.cpp refuses a capture by its answer before anything is drawn.
 */
#include "tools/capture/music_wav.h"

#include "tools/capture/frames_output.h"
#include "tools/capture/part_file.h"

#include <mpg123.h>

#include <algorithm>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Lets the early returns below free the handle without a call of their own.
struct decoder_closer {
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using decoder = std::unique_ptr<mpg123_handle, decoder_closer>;

struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using file = std::unique_ptr<std::FILE, file_closer>;

// Least significant byte first, as WAV wants on any machine: 44100 (0xAC44) becomes 44 AC 00 00.
void put_u32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void put_u16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// The 44-byte header of a PCM WAV file; sizes are patched once they are known.
void wav_header(std::uint8_t* header, long rate, int channels, std::uint32_t data_bytes)
{
    // Bytes 0 to 21: the 16 is the length of the format chunk, the 1 after it means PCM. The size
    // at byte 4 stays zero here and is filled in below.
    const std::uint8_t fixed[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                  'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0};
    std::copy(std::begin(fixed), std::end(fixed), header);
    // The RIFF size leaves out its own eight bytes, so it is 44 - 8 = 36 more than the data.
    put_u32(header + 4, 36 + data_bytes);
    put_u16(header + 22, static_cast<std::uint16_t>(channels));
    put_u32(header + 24, static_cast<std::uint32_t>(rate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    put_u32(header + 28, static_cast<std::uint32_t>(rate * channels * 2));
    put_u16(header + 32, static_cast<std::uint16_t>(channels * 2));
    put_u16(header + 34, 16);
    const std::uint8_t data[] = {'d', 'a', 't', 'a'};
    std::copy(std::begin(data), std::end(data), header + 36);
    put_u32(header + 40, data_bytes);
}

bool fail(std::string* error, const std::string& text)
{
    *error = text;
    return false;
}

// A WAV file counts its bytes in 32 bits.
bool fits_in_a_wav(long long sample_frames, std::size_t frame_bytes)
{
    // The RIFF size is the larger of the two size fields, so it sets the limit: at 4 bytes a
    // frame, 1073741814 frames, about 6 h 45 min at 44100 Hz.
    return sample_frames * static_cast<long long>(frame_bytes) + 36 <= 0xFFFFFFFFLL;
}

std::string too_long(const std::string& wav)
{
    return "the music for " + wav + " would pass 4 GiB, more than a WAV file can hold: "
           "capture a shorter stretch (--to)";
}

} // namespace

bool write_music_wav(const std::string& mp3, long long start_ms, long long length_ms,
                     const std::string& wav, std::string* error)
{
    int code = MPG123_OK;
    decoder music(mpg123_new(nullptr, &code));
    if (!music)
        return fail(error, "cannot start the MP3 decoder");
    mpg123_param(music.get(), MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    if (mpg123_open(music.get(), mp3.c_str()) != MPG123_OK)
        return fail(error, "cannot read the music " + mp3);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(music.get(), &rate, &channels, &encoding) != MPG123_OK)
        return fail(error, "cannot read the music's format in " + mp3);
    // Leaves 16-bit at the file's own rate and channels as the one output allowed, so the
    // decoder's blocks match the header and frame_bytes.
    mpg123_format_none(music.get());
    mpg123_format(music.get(), rate, channels, MPG123_ENC_SIGNED_16);

    const std::size_t frame_bytes = static_cast<std::size_t>(channels) * 2;
    // Sample frames to skip (music before the start) or to pad (silence first).
    long long skip = start_ms * rate / 1000;
    const long long wanted = length_ms < 0 ? -1 : length_ms * rate / 1000;
    // A known length is checked before a file is made; music taken to its end can only be checked
    // after decoding.
    if (wanted >= 0 && !fits_in_a_wav(wanted, frame_bytes))
        return fail(error, too_long(wav));

    // Written beside its place and renamed when whole.
    const std::string part = partial_name(wav);
    file out(create_own_file(part));
    if (!out)
        return fail(error, "cannot write " + wav + ": " + std::strerror(errno));
    // Removes the part file on every return before keep is set. It holds a reference, so part must
    // outlive it.
    struct remover {
        const std::string& name;
        bool keep = false;
        ~remover()
        {
            if (!keep)
                std::remove(name.c_str());
        }
    } unfinished{part};
    std::uint8_t header[44];
    wav_header(header, rate, channels, 0);
    std::fwrite(header, 1, sizeof header, out.get());

    long long written = 0;
    const std::vector<std::uint8_t> silence(frame_bytes * 4096, 0);
    // A negative skip counts up to zero as silence is written: -500 ms at 44100 Hz is -22050
    // frames, five runs of 4096 and one of 1570. A short wanted length can end it sooner, and then
    // nothing is decoded either.
    while (skip < 0 && (wanted < 0 || written < wanted)) {
        long long n = std::min<long long>(-skip, 4096);
        if (wanted >= 0)
            n = std::min(n, wanted - written);
        std::fwrite(silence.data(), frame_bytes, static_cast<std::size_t>(n), out.get());
        written += n;
        skip += n;
    }

    std::vector<std::uint8_t> block(frame_bytes * 8192);
    while (wanted < 0 || written < wanted) {
        std::size_t got = 0;
        const int result = mpg123_read(music.get(), block.data(), block.size(), &got);
        long long frames = static_cast<long long>(got / frame_bytes);
        long long from = 0;
        // Decodes and drops what lies before the start instead of seeking. 1500 ms at 44100 Hz is
        // 66150 frames: with full blocks, eight are dropped whole and the ninth loses its first
        // 614.
        if (skip > 0) {
            from = std::min(skip, frames);
            skip -= from;
        }
        long long n = frames - from;
        if (wanted >= 0)
            n = std::min(n, wanted - written);
        if (n > 0) {
            std::fwrite(block.data() + from * static_cast<long long>(frame_bytes), frame_bytes,
                        static_cast<std::size_t>(n), out.get());
            written += n;
        }
        // Checked only after the write above, since the last read may still bring samples along
        // with its result.
        if (result == MPG123_DONE)
            break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            return fail(error, "the music in " + mp3 + " cannot be decoded to its end");
    }
    while (wanted >= 0 && written < wanted) {
        const long long n = std::min<long long>(wanted - written, 4096);
        std::fwrite(silence.data(), frame_bytes, static_cast<std::size_t>(n), out.get());
        written += n;
    }

    if (!fits_in_a_wav(written, frame_bytes))
        return fail(error, too_long(wav));
    wav_header(header, rate, channels, static_cast<std::uint32_t>(written * static_cast<long long>(frame_bytes)));
    // The placeholder is overwritten in place, which works because both headers are 44 bytes long.
    std::fseek(out.get(), 0, SEEK_SET);
    std::fwrite(header, 1, sizeof header, out.get());
    if (std::fflush(out.get()) != 0 || std::ferror(out.get()))
        return fail(error, "cannot write " + wav + ": " + std::strerror(errno));
    // Closing can still report a failed write, so it comes before the rename. release() keeps the
    // smart pointer from closing the file a second time.
    if (std::fclose(out.release()) != 0 || std::rename(part.c_str(), wav.c_str()) != 0)
        return fail(error, "cannot write " + wav + ": " + std::strerror(errno));
    unfinished.keep = true;
    return true;
}

long long music_length_ms(const std::string& mp3)
{
    int code = MPG123_OK;
    decoder music(mpg123_new(nullptr, &code));
    if (!music)
        return -1;
    mpg123_param(music.get(), MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // The scan walks the whole file, so that the length below is counted and not estimated from
    // the bit rate.
    if (mpg123_open(music.get(), mp3.c_str()) != MPG123_OK || mpg123_scan(music.get()) != MPG123_OK)
        return -1;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    const off_t samples = mpg123_length(music.get());
    if (mpg123_getformat(music.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        samples < 0)
        return -1;
    return static_cast<long long>(samples) * 1000 / rate;
}

long long music_wav_bytes(const std::string& mp3, long long length_ms)
{
    int code = MPG123_OK;
    decoder music(mpg123_new(nullptr, &code));
    if (!music)
        return -1;
    mpg123_param(music.get(), MPG123_FLAGS, MPG123_QUIET, 0.0);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open(music.get(), mp3.c_str()) != MPG123_OK ||
        mpg123_getformat(music.get(), &rate, &channels, &encoding) != MPG123_OK)
        return -1;
    // Divides before multiplying by the frame size, so a part of a frame is dropped as in
    // write_music_wav: 60000 ms at 44100 Hz stereo is 2646000 frames, 10584044 bytes with the
    // header.
    return 44 + length_ms * rate / 1000 * channels * 2;
}
