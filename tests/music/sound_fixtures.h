// Small music files made by the tests themselves, and ways to look at what the
// sound libraries did with them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

using pcm = std::vector<std::int16_t>;   // interleaved 16-bit samples

// A sine tone, the channels a little out of phase so that they differ.
pcm tone(int rate, int channels, double seconds, double hertz);

// 16-bit PCM WAV.
void write_wav(const std::string& path, const pcm& samples, int rate, int channels);
// 8-bit unsigned PCM WAV, made from 16-bit samples.
void write_wav_8_bit(const std::string& path, const pcm& samples, int rate, int channels);
// MP3 at 128 kbit/s, with its LAME header (so decoders drop the encoder's
// delay and padding, and the file says how many frames it has).
void write_mp3(const std::string& path, const pcm& samples, int rate, int channels);
// A ProTracker module of one short pattern: a looped square wave, two notes.
void write_module(const std::string& path);

void write_text(const std::string& path, const std::string& text);
// The first `bytes` bytes of a file, written to another.
void write_cut(const std::string& from, const std::string& to, std::size_t bytes);
std::size_t file_size(const std::string& path);

// The MP3 decoded with libmpg123 on its own, as the library should hear it.
pcm decode_mp3(const std::string& path, int* rate, int* channels);
// The module rendered with libopenmpt on its own, in stereo.
pcm render_module(const std::string& path, int rate);

// What SDL's disk audio driver wrote: 16-bit stereo.
pcm read_pcm(const std::string& path);

// Where in `written` (in frames) the frames of `music` begin, going by the
// first sample that is not silent in each; -1 if there is none.
long music_start(const pcm& written, const pcm& music, int channels);

// The frames between the first and the last sample that is not silent.
long sounding_frames(const pcm& written, int channels);
// Zero crossings per second of one channel over the sounding frames.
double crossing_rate(const pcm& written, int channels, int channel, int rate);

// A scratch directory of the test's own, removed at exit.
std::string scratch_dir();

} // namespace fixtures
